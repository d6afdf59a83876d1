#!/usr/bin/env python3
"""Rebuilds the key scripts of the whole-game replays for the current layout of each table.

A game script taps the flippers on a fixed rhythm and plunges each ball once it waits in the
shooter lane. When the plunges happen depends on where the balls drain, so after a change of the
table's layout or physics the scripts are rebuilt by running the game: each run finds the next
ball placed in the lane and the frame the main loop resumes after its end of ball, and a plunge
is added there. Then run the replay tests with REPLAY_UPDATE=1 and read the new traces.

The game scripts of table NAME are data/NAME/one_player_game and data/NAME/two_player_game.

usage: regenerate_game_scripts.py BIN_DIR [TABLE ...]
  BIN_DIR: a build's bin/, with branto and the table programs. Without TABLE the scripts of
  every table with a folder under data/ are rebuilt; a named table gets its folder if it has
  none yet.
"""

import os
import subprocess
import sys
import tempfile

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
FIRST_PLUNGE = 260     # the first ball waits in the lane from the first pass on
PLUNGE_AFTER = 60      # frames after the loop resumes
# Frames the space bar is held (a pull of 12 a frame), tried in this order: a layout may hold a
# ball of some strength for ever.
HOLDS = (50, 55, 45, 59, 40)
# Each plunge holds the space bar a little shorter than the one before, round PLUNGE_STEPS
# strengths, so that a ball played again after ending without a point (the try-again rule) is
# not plunged exactly as before; with the flippers on a fixed rhythm it would repeat for ever.
PLUNGE_STEPS = 5
PLUNGE_STEP_FRAMES = 5
TAP_RHYTHM = (53, 59)  # frames between left and between right flipper taps
SEARCH_FRAMES = 80000

GAMES = [
    ("one_player_game", 1),
    ("two_player_game", 2),
]


def run(branto, table, players, keys, workdir):
    keys_path = os.path.join(workdir, "keys.txt")
    trace_path = os.path.join(workdir, "trace.txt")
    with open(keys_path, "w") as f:
        f.write(keys)
    subprocess.run([branto, table, "--players", str(players), "--headless", "--input",
                    keys_path, "--trace", trace_path, "--frames", str(SEARCH_FRAMES)],
                   cwd=workdir, capture_output=True, check=True)
    with open(trace_path) as f:
        return [line.split(" ", 1) for line in f.read().splitlines()]


class NeverDrained(Exception):
    pass


def script(plunges, hold):
    events = []
    for frame in range(300, SEARCH_FRAMES, TAP_RHYTHM[0]):
        events.append((frame, "tap lshift"))
    for frame in range(318, SEARCH_FRAMES, TAP_RHYTHM[1]):
        events.append((frame, "tap rshift"))
    for n, frame in enumerate(plunges):
        events.append((frame, "down space"))
        events.append((frame + hold - PLUNGE_STEP_FRAMES * (n % PLUNGE_STEPS), "up space"))
    return sorted(events, key=lambda event: event[0])


def build(branto, table, players, workdir, hold):
    plunges = [FIRST_PLUNGE]
    while True:
        events = script(plunges, hold)
        trace = run(branto, table, players, "".join(f"{f} {a}\n" for f, a in events), workdir)
        if any(text.startswith("result") for _, text in trace):
            end = int(trace[-1][0])
            return [e for e in events if e[0] <= end], end
        placed = [int(f) for f, text in trace if text == "new ball" and int(f) > plunges[-1]]
        if not placed:
            raise NeverDrained(f"hold {hold}: a ball never drained after frame {plunges[-1]}")
        resumed = [int(f) for f, text in trace if text == "catch up" and int(f) > placed[0]]
        plunges.append(resumed[0] + PLUNGE_AFTER)


def tables_to_build(names):
    if names:
        return names
    return sorted(name for name in os.listdir(DATA) if os.path.isdir(os.path.join(DATA, name)))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    branto = os.path.join(os.path.abspath(sys.argv[1]), "branto")
    with tempfile.TemporaryDirectory() as workdir:
        for table in tables_to_build(sys.argv[2:]):
            folder = os.path.join(DATA, table)
            os.makedirs(folder, exist_ok=True)
            for name, players in GAMES:
                for hold in HOLDS:
                    try:
                        events, end = build(branto, table, players, workdir, hold)
                        break
                    except NeverDrained as stuck:
                        print(f"{table}/{name}: {stuck}")
                else:
                    sys.exit(f"{table}/{name}: no plunge strength finishes the game")
                with open(os.path.join(folder, name + ".keys"), "w") as f:
                    f.write(f"# {players} player(s), 3 balls: each ball plunged once it waits in "
                            "the shooter lane,\n# the flippers tapped on a fixed rhythm, played "
                            "to game over.\n# Built by regenerate_game_scripts.py.\n")
                    f.writelines(f"{frame} {action}\n" for frame, action in events)
                with open(os.path.join(folder, name + ".args"), "w") as f:
                    f.write(f"--players {players} --frames {end + 200}\n")
                print(f"{table}/{name}: game over at frame {end}")


if __name__ == "__main__":
    main()

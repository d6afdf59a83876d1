// The shot map of the playfield harness: balls fed onto each flipper and flipped at every frame of
// their approach, each followed until it drains or comes back, with the handlers it fires.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "tools/artgen/png.h"

namespace playfield {

namespace {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_HEIGHT;
using engine::simulation::PICTURE_WIDTH;

// A flipped ball has left the flippers once its box lies this far above the flipper zone.
constexpr int LEFT_ZONE_PX = 24;
// Key bytes for press_key_byte. A release is the press byte with KEY_RELEASED set, so releasing
// the left flipper sends 0x2A|0x80 = 0xAA.
constexpr std::uint8_t LEFT_SHIFT = 0x2A;
constexpr std::uint8_t RIGHT_SHIFT = 0x36;
constexpr std::uint8_t KEY_RELEASED = 0x80;

// Returns the last part of each outcome line. The final empty return is reached only for a value
// outside the three enumerators.
const char* end_name(ShotEnd end) {
    switch (end) {
        case ShotEnd::Drained:
            return "drain";
        case ShotEnd::BackToFlippers:
            return "back to the flippers";
        case ShotEnd::StillInPlay:
            return "still in play";
    }
    return "";
}

// What a shot did, in one line: the handlers fired (raised ones marked) and how it ended.
std::string outcome(const FlipperShot& shot) {
    // Produces a line such as "A, B, C (raised), drain": playfield handlers first, then raised
    // ones, then how the shot ended.
    std::string text;
    for (const std::string& key : shot.fired_on_playfield) {
        text += key + ", ";
    }
    for (const std::string& key : shot.fired_raised) {
        text += key + " (raised), ";
    }
    return text + end_name(shot.end);
}

// Walks the feeds in order. Each feed first runs an unflipped ball (delay -1) that measures how
// many approach frames it has. Then one shot runs for each delay from 0 up to that count, and
// every flipped shot is appended to the map. Setup and map are held by reference, so both must
// outlive the run.
class ShotMapper {
  public:
    // One approach count per feed. Each is filled when that feed's unflipped ball ends.
    ShotMapper(const ShotSetup& setup, ShotMap& map) : setup_(setup), map_(map) {
        map_.feeds = setup.feeds;
        map_.approach_frames.assign(setup.feeds.size(), 0);
    }

    bool done() const { return finished_; }

    // Records a handler fired by the running shot.
    void fired(const engine::TableProgram& table, const std::string& key) {
        // Handlers fired before the flipper is first pressed are not credited, so hits made during
        // the drop or the settle count for no shot.
        if (!active_ || !flipped_) {
            return;
        }
        (table.simulation.current_ball.level == 1 ? shot_.fired_raised : shot_.fired_on_playfield)
            .insert(key);
        // try_emplace keeps the earliest firing. The stored value is the number of path points
        // recorded so far, which write_shot_picture uses to cut the path where the handler was
        // made.
        shot_.first_fired.try_emplace(key, shot_.path.size());
    }

    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (frame < FIRST_PLAY_FRAME || finished_) {
            return;
        }
        // Worked out once, on the first play frame, when the table is at hand.
        if (zone_top_ < 0) {
            zone_top_ = flipper_zone(table.config, table.data).y0;
        }
        // The game never reaches its last ball: every shot ends before its ball drains.
        table.game.ball_number = 1;
        // watch returns true only when the running shot has ended. The next shot is then placed in
        // the same frame.
        if (active_ && !watch(table, frame)) {
            return;
        }
        start_next(table, frame);
    }

  private:
    // Valid only once start_next has moved feed_ off -1.
    const ShotFeed& feed() const { return setup_.feeds[static_cast<std::size_t>(feed_)]; }

    // A byte is sent only when the wanted state changes, so a held flipper is not pressed again
    // every frame.
    void press_flipper(engine::TableProgram& table, bool down) {
        if (down != key_down_) {
            const std::uint8_t key = feed().left_flipper ? LEFT_SHIFT : RIGHT_SHIFT;
            table.pc.press_key_byte(down ? key : key | KEY_RELEASED);
            key_down_ = down;
        }
    }

    // Watches the running shot; returns true when it has ended.
    bool watch(engine::TableProgram& table, std::uint64_t frame) {
        const auto& slots = table.simulation.ball_slots;
        const std::uint64_t t = frame - start_frame_;
        const int x = slots.pos_x[0];
        // Read as signed 16-bit, so a stored value of 32768 or more is negative here rather than
        // past DRAINING_Y.
        const int y = static_cast<std::int16_t>(slots.pos_y[0]);
        const bool cradled = feed().approach == Approach::Cradled;
        // A cradled feed holds the flipper for settle_frames so the ball comes to rest on it.
        // Approach frames are counted from the end of that settle.
        const std::uint64_t approach_start = cradled ? setup_.settle_frames : 0;
        if (t < approach_start) {
            press_flipper(table, true);
            return false;
        }
        // With delay 12 and hold_frames 20, the flipper is down on approach frames 12 to 31.
        // flipped_ stays true after the release.
        const std::uint64_t a = t - approach_start;  // frame of the approach
        if (shot_.delay >= 0) {
            const auto delay = static_cast<std::uint64_t>(shot_.delay);
            press_flipper(table, a >= delay && a < delay + setup_.hold_frames);
            flipped_ = flipped_ || a >= delay;
        } else {
            // The unflipped ball that measures the approach never presses the flipper.
            press_flipper(table, false);
        }
        // Positions are recorded only after the flip, so first_fired indexes fit this path.
        if (flipped_) {
            shot_.path.emplace_back(x, y);
            // With zone_top_ 300, the ball's bottom edge must rise above 276 before a later fall
            // counts as coming back.
            if (y + BALL_HEIGHT < zone_top_ - LEFT_ZONE_PX) {
                left_zone_ = true;
            }
        }
        if (slots.active[0] == 0 || y >= DRAINING_Y) {
            shot_.end = ShotEnd::Drained;
            return finish(static_cast<int>(a));
        }
        // A return counts only after the ball has left the zone, only on level 0, and only once
        // its bottom edge drops below the zone top again.
        if (left_zone_ && slots.level[0] == 0 && y + BALL_HEIGHT > zone_top_) {
            shot_.end = ShotEnd::BackToFlippers;
            return finish(static_cast<int>(a));
        }
        // A flipped shot runs shot_frames past its press. The unflipped ball runs at most
        // max_delay frames, which caps how many delays its feed gets.
        const std::uint64_t limit =
            shot_.delay >= 0 ? static_cast<std::uint64_t>(shot_.delay) + setup_.shot_frames
                             : static_cast<std::uint64_t>(setup_.max_delay);
        if (a >= limit) {
            shot_.end = ShotEnd::StillInPlay;
            return finish(static_cast<int>(a));
        }
        return false;
    }

    // Always returns true, so step goes straight on to start_next.
    bool finish(int approach_frame) {
        if (shot_.delay < 0) {
            // The unflipped ball: its approach lasts until it drains or the longest approach.
            map_.approach_frames[static_cast<std::size_t>(feed_)] = approach_frame;
        } else {
            // start_next reads shot_.delay and shot_.feed after this move, before it resets shot_.
            map_.shots.push_back(std::move(shot_));
        }
        return true;
    }

    // set_shooter_lane_gate is called only when the stored gate state actually changes.
    static void set_gate(engine::TableProgram& table, std::uint8_t closed) {
        if (table.simulation.shooter_gate_closed != closed) {
            table.simulation.shooter_gate_closed = closed;
            engine::simulation::set_shooter_lane_gate(table);
        }
    }

    // Fixes the order of shots. With approach_frames of 40 for feed 0, the shots run as delay -1,
    // 0, 1, ... 40. Then 41 > 40 turns into -1, which moves on to feed 1's unflipped ball. The
    // first call starts at feed 0 with delay -1, and passing the last feed sets finished_.
    void start_next(engine::TableProgram& table, std::uint64_t frame) {
        if (active_) {
            press_flipper(table, false);
        }
        // Next delay of this feed, or the next feed's unflipped approach.
        int next_delay = active_ ? shot_.delay + 1 : -1;
        if (active_ && feed_ >= 0 &&
            next_delay > map_.approach_frames[static_cast<std::size_t>(feed_)]) {
            next_delay = -1;
        }
        if (!active_ || next_delay < 0) {
            feed_ += 1;
            next_delay = -1;
        }
        if (feed_ >= static_cast<int>(setup_.feeds.size())) {
            finished_ = true;
            return;
        }
        shot_ = FlipperShot{};
        shot_.feed = feed_;
        shot_.delay = next_delay;
        flipped_ = false;
        left_zone_ = false;
        // Every shot starts from the same state: one ball at the feed spot with no speed, on level
        // 0, with trigger_cooldown cleared and the shooter gate closed.
        place_only_ball(table.simulation.ball_slots, feed().x, feed().y, 0, 0, 0);
        table.simulation.trigger_cooldown = 0;
        set_gate(table, 1);
        start_frame_ = frame;
        active_ = true;
    }

    const ShotSetup& setup_;
    ShotMap& map_;
    bool finished_ = false;
    bool active_ = false;
    bool key_down_ = false;
    bool flipped_ = false;
    bool left_zone_ = false;
    // -1 until the first play frame works out the zone.
    int zone_top_ = -1;
    // -1 before the first shot, so the first start_next moves to feed 0.
    int feed_ = -1;
    FlipperShot shot_;
    std::uint64_t start_frame_ = 0;
};

}  // namespace

// With raised_only, only firings on the raised level count. Otherwise a firing on either level
// does.
bool FlipperShot::fired(const std::string& key, bool raised_only) const {
    return fired_raised.contains(key) || (!raised_only && fired_on_playfield.contains(key));
}

// Finds the longest run of consecutive delays within one feed whose shots fire the key. It relies
// on shots being stored feed by feed in rising delay, as ShotMapper appends them. A shot that
// misses resets the run. With delays 5, 6 and 7 firing and 8 missing, the window is 5 to 7. The
// strict > keeps the earlier of two equal runs.
ShotWindow ShotMap::best_window(const std::string& key, bool raised_only) const {
    ShotWindow best;
    ShotWindow run;
    for (const FlipperShot& shot : shots) {
        if (!shot.fired(key, raised_only)) {
            run = {};
            continue;
        }
        if (run.feed == shot.feed && run.last + 1 == shot.delay) {
            run.last = shot.delay;
        } else {
            run = {shot.feed, shot.delay, shot.delay};
        }
        if (run.length() > best.length()) {
            best = run;
        }
    }
    return best;
}

std::string ShotMap::markdown(const std::vector<std::pair<std::string, bool>>& wanted) const {
    std::ostringstream out;
    out << "| handler | makeable | best window | shots that make it |\n|---|---|---|---|\n";
    for (const auto& [key, raised_only] : wanted) {
        const ShotWindow w = best_window(key, raised_only);
        const auto count = std::count_if(shots.begin(), shots.end(), [&](const FlipperShot& s) {
            return s.fired(key, raised_only);
        });
        // "yes" only when the best window's length is at least 2.
        out << "| " << key << (raised_only ? " (raised)" : "") << " | "
            << (w.length() >= 2 ? "yes" : "no") << " | ";
        if (w.feed >= 0) {
            out << feeds[static_cast<std::size_t>(w.feed)].name << ", flip at frame " << w.first;
            if (w.last != w.first) {
                out << "-" << w.last;
            }
        } else {
            out << "none";
        }
        out << " | " << count << " |\n";
    }
    for (std::size_t f = 0; f < feeds.size(); ++f) {
        const ShotFeed& feed = feeds[f];
        out << "\n### " << feed.name << "\n\n"
            << (feed.left_flipper ? "Left" : "Right") << " flipper, ball placed at (" << feed.x
            << "," << feed.y << "), "
            << (feed.approach == Approach::Cradled ? "cradled on the held flipper"
                                                   : "falling onto the flipper at rest")
            << "; the approach lasts " << approach_frames[f] << " frames.\n\n"
            << "| flip at frame | what the ball does |\n|---|---|\n";
        // Neighbouring delays with the same outcome share a row. Delays 0 to 3 draining and delay
        // 4 firing A give the rows "0-3 | drain" and "4 | A, drain". previous < 0 forces the first
        // shot of a feed to open a row.
        std::string last;
        int first = 0;
        int previous = -1;
        auto flush = [&] {
            if (previous >= 0) {
                out << "| " << first << (previous != first ? "-" + std::to_string(previous) : "")
                    << " | " << last << " |\n";
            }
        };
        for (const FlipperShot& shot : shots) {
            if (shot.feed != static_cast<int>(f)) {
                continue;
            }
            const std::string now = outcome(shot);
            if (now != last || previous < 0) {
                flush();
                first = shot.delay;
                last = now;
            }
            previous = shot.delay;
        }
        flush();
    }
    return out.str();
}

// Adds feeds in mirrored pairs, 4 pixels apart. With first_x 90, last_x 98 and mirror_sum 280, the
// left feeds are at 90, 94 and 98 and the right feeds at 190, 186 and 182.
void add_dropped_feeds(ShotSetup& setup, int first_x, int last_x, int mirror_sum, int y) {
    for (int x = first_x; x <= last_x; x += 4) {
        const int mirrored = mirror_sum - x;
        setup.feeds.push_back({"dropped onto the left flipper at x " + std::to_string(x), true, x,
                               y, Approach::Falling});
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, y, Approach::Falling});
    }
}

ShotMap map_shots(const engine::TableConfig& config, const engine::TableData& data,
                  const ShotSetup& setup) {
    ShotMap map;
    auto mapper = std::make_shared<ShotMapper>(setup, map);
    Plan plan;
    // The largest uint64_t, so the run ends only when the mapper reports done.
    plan.frame_limit = ~std::uint64_t{0};
    plan.each_frame = [mapper](engine::TableProgram& table, std::uint64_t frame) {
        mapper->step(table, frame);
        return !mapper->done();
    };
    // Wraps the table's own namer. The resolved name is credited to the running shot and also
    // returned to the harness.
    plan.name_handler = [mapper, namer = setup.name_handler](const engine::TableProgram& table,
                                                             const std::string& key) {
        const std::string name = namer ? namer(table, key) : key;
        mapper->fired(table, name);
        return name;
    };
    plan.record_firings = true;
    plan.once_per_pass = setup.once_per_pass;
    map.play = run(config, data, plan);
    map.frames = map.play.frames;
    return map;
}

void write_shot_picture(const std::string& path, const engine::TableData& data, const ShotMap& map,
                        const std::vector<std::pair<std::string, bool>>& wanted) {
    constexpr std::uint8_t FIRST_MARK = 200;
    // Distinct hues for the paths, one a wanted handler.
    constexpr std::uint8_t HUES[][3] = {{255, 60, 60},   {255, 170, 0},   {240, 240, 0},
                                        {60, 220, 60},   {0, 220, 220},   {70, 120, 255},
                                        {200, 80, 255},  {255, 90, 200},  {255, 255, 255},
                                        {150, 255, 150}, {255, 200, 150}, {150, 200, 255}};
    artgen::Palette palette = grey_palette();
    artgen::Canvas canvas = grey_picture(data);
    for (std::size_t n = 0; n < wanted.size(); ++n) {
        // Marks run from palette index 200 upward and cycle through the 12 hues, so wanted handler
        // 13 reuses the mark and hue of handler 1.
        const auto mark = static_cast<std::uint8_t>(FIRST_MARK + n % std::size(HUES));
        for (int c = 0; c < 3; ++c) {
            palette[mark * 3u + static_cast<unsigned>(c)] = HUES[n % std::size(HUES)][c];
        }
        const ShotWindow w = map.best_window(wanted[n].first, wanted[n].second);
        if (w.feed < 0) {
            continue;
        }
        // The middle delay of the best window, e.g. 13 for a window of 10 to 16. Every delay
        // inside a window came from a stored shot of that feed, so find_if finds it.
        const int delay = (w.first + w.last) / 2;
        const auto shot = std::find_if(map.shots.begin(), map.shots.end(), [&](const auto& s) {
            return s.feed == w.feed && s.delay == delay;
        });
        const auto& whole = shot->path;
        const auto made = shot->first_fired.find(wanted[n].first);
        // The path is cut just after the point where the handler first fired. If the handler never
        // fired, the whole path is kept.
        const std::size_t length = made == shot->first_fired.end()
                                       ? whole.size()
                                       : std::min(whole.size(), made->second + 1);
        const std::vector<std::pair<int, int>> path(whole.begin(),
                                                    whole.begin() + static_cast<long>(length));
        // Lines are drawn between ball centres, half a ball's width and height in from each stored
        // corner.
        for (std::size_t i = 1; i < path.size(); ++i) {
            canvas.thick_line(
                {path[i - 1].first + BALL_WIDTH / 2.0, path[i - 1].second + BALL_HEIGHT / 2.0},
                {path[i].first + BALL_WIDTH / 2.0, path[i].second + BALL_HEIGHT / 2.0}, 1.0, mark);
        }
        // Outlines the ball's box at the last drawn point.
        if (!path.empty()) {
            const auto [x, y] = path.back();
            for (int i = 0; i < BALL_WIDTH; ++i) {
                canvas.set(x + i, y, mark);
                canvas.set(x + i, y + BALL_HEIGHT - 1, mark);
            }
            for (int i = 0; i < BALL_HEIGHT; ++i) {
                canvas.set(x, y + i, mark);
                canvas.set(x + BALL_WIDTH - 1, y + i, mark);
            }
        }
    }
    artgen::write_png(path, canvas, palette, 2);
}

}  // namespace playfield

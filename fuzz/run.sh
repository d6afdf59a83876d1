#!/bin/sh
# Builds the fuzz targets with clang into build/fuzz and runs each for a bounded time.
# Usage: fuzz/run.sh [seconds per target, default 30]
set -eu
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null

corpus="$build/corpus/launch_block"
mkdir -p "$corpus"
cp "$root"/fuzz/seeds/launch_block_* "$corpus"/
"$build/fuzz_launch_block" -max_total_time="$seconds" -max_len=128 -print_final_stats=1 \
    -artifact_prefix="$build/" "$corpus"

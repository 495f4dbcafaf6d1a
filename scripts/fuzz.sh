#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) into build/fuzz and runs one:
#   bash scripts/fuzz.sh                      builds every target and lists them
#   bash scripts/fuzz.sh TARGET [SECONDS]     builds TARGET alone and runs it for SECONDS
#                                             (default 60) on its corpus
# Fuzzing is not part of CI, but the test command replays every target's seeds (ctest -L fuzz
# in build/test); findings become seeds and regular regression tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --fuzz
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DGAME_SANITIZE=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF -DGAME_BUILD_FUZZ=ON >/dev/null

if [ $# -eq 0 ]; then
  cmake --build "$root/build/fuzz"
  ls "$root/build/fuzz/fuzz"/fuzz_* 2>/dev/null | xargs -n1 basename
  exit 0
fi
target="$1"
cmake --build "$root/build/fuzz" --target "$target"
seconds="${2:-60}"
corpus="$root/build/fuzz/corpus/$target"
mkdir -p "$corpus"
seeds="$root/fuzz/seeds/$target"
dirs=("$corpus")
[ -d "$seeds" ] && dirs+=("$seeds")
cd "$root/build/fuzz"
ALSOFT_DRIVERS=null LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true \
  "./fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${dirs[@]}"

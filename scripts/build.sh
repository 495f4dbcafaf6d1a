#!/usr/bin/env bash
# Configures and builds one configuration into build/<config>.
#   test     sanitizers on, tests built (what CI runs)
#   release  optimised, for running the game and the benchmarks
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
config="${1:-test}"

# The compiler cache must ignore where the checkout lives, so that a fresh clone
# elsewhere on the machine reuses earlier work.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"

case "$config" in
  test)    flags=(-DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BUILD_TESTS=ON -DGAME_BUILD_BENCH=OFF) ;;
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=ON) ;;
  *) echo "unknown configuration: $config (test or release)" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$root/build/$config" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$root/build/$config"

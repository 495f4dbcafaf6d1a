#!/usr/bin/env bash
# The game's start-up against its floor: a headless run of one frame with its screenshot,
# beside a plain GL program that makes the same surface and draws one frame. The two run in
# turns, so a busier or quieter moment weighs on both; the medians of wall and CPU time
# (user and system) are printed with the game's ratio to the floor. The game keeps its settings
# in the run's own folder, not in the user's.
#   bash bench/startup.sh [RUNS]      (after scripts/build.sh release; RUNS defaults to 7)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/release"
runs="${1:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Appends "wall cpu" of one run of the command to the file.
timed() {
  local file="$1"
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/last" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/last" >>"$file"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for _ in $(seq "$runs"); do
  timed "$work/game" "$out/game" --headless --frames 1 --screenshot "$work/frame.png" --writable "$work"
  timed "$work/floor" "$out/bench/raw_gl_frame"
done

game_wall="$(cut -d' ' -f1 "$work/game" | median)"
game_cpu="$(cut -d' ' -f2 "$work/game" | median)"
floor_wall="$(cut -d' ' -f1 "$work/floor" | median)"
floor_cpu="$(cut -d' ' -f2 "$work/floor" | median)"
printf '%-34s %10s %10s\n' "one headless frame ($runs runs)" "wall s" "CPU s"
printf '%-34s %10s %10s\n' "game" "$game_wall" "$game_cpu"
printf '%-34s %10s %10s\n' "raw GL program" "$floor_wall" "$floor_cpu"
awk -v gw="$game_wall" -v gc="$game_cpu" -v fw="$floor_wall" -v fc="$floor_cpu" \
  'BEGIN { printf "%-34s %10.2f %10.2f\n", "game / raw GL program", gw / fw, gc / fc }'

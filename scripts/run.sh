#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" release
game="$root/build/release/game"
if [ ! -x "$game" ]; then
  echo "The engine libraries are built; there is no program to run yet."
  exit 0
fi
exec "$game" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the program:
# in a window when a display is there, headless otherwise. Either way the last frame
# is kept as build/release/screenshot.png and the log as build/release/game.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" release
out="$root/build/release"

# Help only prints the options: the last run's log stays.
for arg in "$@"; do
  case "$arg" in
    -h|--help) exec "$out/game" "$@" ;;
  esac
done

# A stop before the game starts still runs the EXIT trap, which stops the stand-in.
trap 'exit 130' INT
trap 'exit 143' TERM

# The game's servers: the local stand-in, unless GAME_SERVER names a real one (its base
# URL; GAME_RESOURCE_SERVER likewise for the resource server). The stand-in is stopped by
# its PID when this script ends.
if [ -n "${GAME_SERVER:-}" ]; then
  export GAME_ACCOUNT_HOST="$GAME_SERVER" GAME_SERVER_URL="$GAME_SERVER"
  export GAME_RESOURCE_URL="${GAME_RESOURCE_SERVER:-$GAME_SERVER}"
else
  settings="$(bash "$root/scripts/standin.sh" start "$out/tools/server/standin" "$out/standin")"
  trap 'bash "$root/scripts/standin.sh" stop "$out/standin"' EXIT
  for setting in $settings; do
    export "${setting?}"
  done
  # The stand-in signs its update manifest with the key the build made.
  key="$out/update_key/update_public_key.hex"
  [ -f "$key" ] && export GAME_UPDATE_PUBLIC_KEY="$(cat "$key")"
  # Without an account of its own the start button would lead nowhere: the stand-in's
  # platform logs in only with a token. Its first account walks the whole road from a new role.
  export GAME_PP_LOGIN_TOKEN="${GAME_PP_LOGIN_TOKEN:-pptoken0001}"
  echo "game servers: the local stand-in at $GAME_SERVER_URL (log: $out/standin/standin.log)"
fi

# The sample resource set the build makes from tools/resources/manifest.json is the
# resource root; a --resources option given to this script wins over it.
args=(--screenshot "$out/screenshot.png" --resources "$out/sample_resources/root")
if [ -z "${DISPLAY:-}" ]; then
  args+=(--headless --frames 120)
fi
# The game and its log keeper run in the background so that this script can pass INT and
# TERM on to the game and wait for it to finish its last frame before the stand-in stops.
# Ctrl-C reaches the whole job: the log keeper ignores it and records the program's last
# lines, which it writes as it stops.
exec {log}> >(trap '' INT TERM; exec tee "$out/game.log")
keeper=$!
"$out/game" "${args[@]}" "$@" >&"$log" 2>&1 &
game=$!
exec {log}>&-
trap 'kill -INT "$game" 2>/dev/null || true' INT
trap 'kill -TERM "$game" 2>/dev/null || true' TERM
# A wait ended by a forwarded signal returns early; the game is waited for again until
# it is gone.
while :; do
  status=0
  wait "$game" || status=$?
  kill -0 "$game" 2>/dev/null || break
done
wait "$keeper" || true
exit "$status"

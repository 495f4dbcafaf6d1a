#!/usr/bin/env bash
# Starts and stops the local stand-in for the game's servers (tools/server).
#   standin.sh start EXECUTABLE STATE_DIR [OPTIONS...]
#       starts it in the background on 127.0.0.1 with system-picked ports, waits until it
#       listens and prints the game's host settings as KEY=VALUE lines; its PID, addresses
#       and log stay in STATE_DIR (standin.pid, standin.ports, standin.log)
#   standin.sh stop STATE_DIR
#       stops the stand-in started there, by its PID, and waits until it is gone
set -euo pipefail

wait_limit_tenths=100

start() {
  local exe="$1" dir="$2"
  shift 2
  mkdir -p "$dir"
  rm -f "$dir/standin.ports"
  "$exe" --ports-file "$dir/standin.ports" "$@" >"$dir/standin.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/standin.pid"
  local tries=0
  until [ -f "$dir/standin.ports" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge "$wait_limit_tenths" ]; then
      echo "standin.sh: the stand-in did not start; see $dir/standin.log" >&2
      kill "$pid" 2>/dev/null || true
      rm -f "$dir/standin.pid"
      return 1
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  local base
  base="$(awk '$1 == "base" { print $2 }' "$dir/standin.ports")"
  echo "GAME_ACCOUNT_HOST=$base"
  echo "GAME_SERVER_URL=$base"
  echo "GAME_RESOURCE_URL=$base"
}

stop() {
  local dir="$1"
  [ -f "$dir/standin.pid" ] || return 0
  local pid
  pid="$(cat "$dir/standin.pid")"
  rm -f "$dir/standin.pid"
  kill -TERM "$pid" 2>/dev/null || return 0
  local tries=0
  while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt "$wait_limit_tenths" ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
}

case "${1:-}" in
  start) [ $# -ge 3 ] || { echo "usage: standin.sh start EXECUTABLE STATE_DIR [OPTIONS...]" >&2; exit 2; }
         shift; start "$@" ;;
  stop)  [ $# -eq 2 ] || { echo "usage: standin.sh stop STATE_DIR" >&2; exit 2; }
         stop "$2" ;;
  *) echo "usage: standin.sh start EXECUTABLE STATE_DIR [OPTIONS...] | stop STATE_DIR" >&2; exit 2 ;;
esac

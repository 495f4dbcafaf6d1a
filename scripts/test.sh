#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test.
# Each test binary runs as a few shards (see cmake/Layer.cmake); at the end the cases that
# failed or were skipped are listed by name. `ctest -L <layer>` in build/test runs one layer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" test
cd "$root/build/test"
status=0
# The limit catches a hung test; it leaves room for the longest entries (the road's walks,
# the screen shards) on a machine loaded several times over.
ctest --output-on-failure -j "$(nproc)" --timeout 1800 || status=$?

# GoogleTest reports a case as "[  FAILED  ] Suite.Case (3 ms)" while running and again in its
# summary; list each name once.
list_cases() {
  grep -E "^\[  $1 *\] [A-Za-z0-9_/]+\.[A-Za-z0-9_/]+" Testing/Temporary/LastTest.log \
    | sed -E 's/^\[[^]]*\] ([^ ,]+).*/\1/' | sort -u
}
if [ -f Testing/Temporary/LastTest.log ]; then
  skipped="$(list_cases SKIPPED || true)"
  failed="$(list_cases FAILED || true)"
  [ -n "$skipped" ] && printf 'skipped cases:\n%s\n' "$skipped"
  [ -n "$failed" ] && printf 'failed cases:\n%s\n' "$failed"
fi
exit "$status"

#!/usr/bin/env bash
# Sets up and passes the tests: installs what is missing, builds, starts the
# project's own MariaDB server and runs every test through ctest. At the end,
# pass or fail, the test schemas left by killed tests are dropped (those the
# server refuses are named) and a server this script started is stopped; one
# that was already running is left running.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
TRV_WERROR=ON "$root/scripts/build.sh"
source "$root/db/env.sh"
started=0
finish() {
  local rc=$?
  trap - EXIT INT TERM
  if "$root/db/server.sh" status >/dev/null 2>&1; then
    "$root/db/drop-test-schemas.sh" || true
  fi
  if [ "$started" = 1 ]; then
    "$root/db/server.sh" stop || true
  fi
  exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if ! "$root/db/server.sh" status >/dev/null 2>&1; then
  started=1
  "$root/db/server.sh" start
fi
"$root/db/setup.sh"
build=${TRV_BUILD_DIR:-$root/build}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

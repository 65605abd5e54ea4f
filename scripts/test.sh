#!/usr/bin/env bash
# Sets up and passes the tests: installs what is missing, builds, starts the
# project's own MariaDB server and runs every test through ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
source "$root/db/env.sh"
"$root/db/server.sh" start
"$root/db/setup.sh"
build=${TRV_BUILD_DIR:-$root/build}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

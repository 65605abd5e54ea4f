#!/usr/bin/env bash
# Collections killed at random times: 60 workstation processes, each saving
# a collection of an invoice of its own (cash and a bank transfer), killed
# after a random wait of up to 1.2 s (the start and the save fall within
# it), every other one together with its server session and the others the
# process only (the statement it had sent finishes on the server, as with a
# workstation that loses power); then recovery, as the next start runs it.
# Prints the count of operations left half in force, which must be 0.
#
#   scripts/interrupted-saves.sh [PROCESSES [MAX_WAIT_MS]]
#
# The database server must be running (db/server.sh start; db/setup.sh) and
# the tests built (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRV_BUILD_DIR:-$root/build}
source "$root/db/env.sh"
export TRV_MATANZAS=${1:-60}
export TRV_MATANZA_MS=${2:-1200}
"$build/tests/test_treasury_db" \
  --gtest_filter='OperacionesInterrumpidas.RandomKills' | tee /dev/stderr |
  grep -E '^Half operations found: ' || { echo "Half operations found: unknown (the test did not finish)"; exit 1; }

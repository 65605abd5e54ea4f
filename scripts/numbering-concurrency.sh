#!/usr/bin/env bash
# Several workstations numbering vouchers of the same series at once: 8
# processes asking for 1,000 numbers each (the test suite runs 2 x 200).
# Prints the numbers given twice, which must be 0.
#
#   scripts/numbering-concurrency.sh [PROCESSES [REQUESTS]]
#
# The database server must be running (db/server.sh start; db/setup.sh) and
# the tests built (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRV_BUILD_DIR:-$root/build}
source "$root/db/env.sh"
export TRV_NUM_PUESTOS=${1:-8}
export TRV_NUM_PEDIDOS=${2:-1000}
"$build/tests/test_vouchers_db" \
  --gtest_filter='NumeracionComprobantes.SeveralWorkstationsNeverGetTheSameNumber' | tee /dev/stderr |
  grep -E '^numbers given twice: ' || { echo "numbers given twice: unknown (the test did not finish)"; exit 1; }

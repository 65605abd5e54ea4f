#!/usr/bin/env bash
# Runs the several-workstations voucher insert test at full size: 8 processes
# inserting 500 vouchers each at the same time (CI runs it at 4 x 50 inside
# the test suite).
#
#   scripts/vouchers-concurrency.sh [PROCESSES [VOUCHERS]]
#
# The database server must be running (db/server.sh start; db/setup.sh) and
# the tests built (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRV_BUILD_DIR:-$root/build}
source "$root/db/env.sh"
export TRV_COMP_PUESTOS=${1:-8}
export TRV_COMP_ALTAS=${2:-500}
exec "$build/tests/test_vouchers_db" \
  --gtest_filter='ComprobantesConcurrencia.ParallelInsertsEachReadBackTheirOwnVoucher'

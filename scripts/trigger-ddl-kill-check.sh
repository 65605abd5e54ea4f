#!/usr/bin/env bash
# Shows that a test killed in the middle of its trigger DDL does not fail the
# next run: starts one test, kills it with every client it started at the
# moment the server runs one of its CREATE or DROP TRIGGER statements, then
# runs the same test again through ctest and sweeps the schemas killed tests
# left (db/drop-test-schemas.sh names any the server will not drop).
#
#   scripts/trigger-ddl-kill-check.sh [PROGRAM] [TEST]
#
# PROGRAM is a test program of the build (default test_treasury_db), TEST a
# test of it (default a collection's forced failures, whose schema gets the
# forced-failure triggers). The server must be running (db/server.sh start,
# db/setup.sh) and the build made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/db/env.sh"
build=${TRV_BUILD_DIR:-$root/build}
program=${1:-test_treasury_db}
test=${2:-CobrosPagosFallasMedios.TheTableNamesEveryWriteOfBothSaves}
binary=$build/tests/$program
[ -x "$binary" ] || { echo "no test program $binary" >&2; exit 2; }
client() { mariadb --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot -N -B "$@"; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

caught=""
for attempt in $(seq 1 20); do
  # A session of its own, so the test and the clients it starts can be
  # killed together by their group.
  QT_QPA_PLATFORM=offscreen setsid "$binary" --gtest_filter="$test" >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    caught=$(client -e "SELECT CONCAT(DB, ': ', LEFT(INFO, 70)) FROM information_schema.PROCESSLIST
                        WHERE DB LIKE 'kdm00\\_t${pid}\\_%' AND INFO REGEXP '(CREATE|DROP)[[:space:]]+TRIGGER'
                        LIMIT 1" 2>/dev/null || true)
    if [ -n "$caught" ]; then
      kill -KILL -- "-$pid" 2>/dev/null || true
      break
    fi
  done
  wait "$pid" 2>/dev/null || true
  [ -n "$caught" ] && break
  echo "attempt $attempt: the test ended before any trigger DDL was seen; again"
done
if [ -z "$caught" ]; then
  echo "no trigger DDL was caught running; nothing shown" >&2
  exit 1
fi
echo "killed test process $pid (with its clients) during: $caught"
sleep 1
echo "its schemas now:"
client -e "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'kdm00\\_t${pid}\\_%'" | sed 's/^/  /'

echo "running $test again:"
rc=0
ctest --test-dir "$build" --output-on-failure -R "^${test//./\\.}\$" || rc=$?
echo "sweeping the schemas of ended test processes:"
"$root/db/drop-test-schemas.sh"
exit "$rc"

#!/usr/bin/env bash
# Saves killed at random times, then recovery as the next start runs it:
#  - collections: 60 workstation processes, each saving a collection of an
#    invoice of its own (cash and a bank transfer);
#  - editor saves: 60 more, each saving a new cash sale from the editor's
#    work rows (voucher, lines, calculated copy, stock, a lot, a serial
#    number, a vehicle and its receipt).
# Each is killed after a random wait of up to 1.2 s (the start and the save
# fall within it), every other one together with its server session and the
# others the process only (the statement it had sent finishes on the server,
# as with a workstation that loses power). Prints, for each kind, the count
# of operations left half in force, which must be 0.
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
estado=0
for run in "test_treasury_db OperacionesInterrumpidas.RandomKills" \
           "test_invoicing_db FactAuxRegistroMatanza.RandomKills"; do
  set -- $run
  salida=$("$build/tests/$1" --gtest_filter="$2" | tee /dev/stderr) || estado=1
  linea=$(grep -E '^Half operations found: ' <<<"$salida") ||
    { linea="Half operations found: unknown (the test did not finish)"; estado=1; }
  echo "$2: $linea"
  grep -qE '^Half operations found: 0 ' <<<"$linea" || estado=1
done
exit $estado

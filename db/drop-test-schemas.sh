#!/usr/bin/env bash
# Drops the test schemas ("kdm00_t<pid>_...") whose test process has ended
# without dropping them (killed, timed out), and names any the server will
# not drop, with the files left in its folder. Never fails: a schema that
# cannot be dropped stops nothing, as no later run uses its name again.
#
#   db/drop-test-schemas.sh
set -uo pipefail
source "$(dirname "$0")/env.sh"
client() { mariadb --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot -N -B "$@"; }
schemas=$(client -e "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'kdm00\\_t%'") || {
  echo "drop-test-schemas: the server did not answer" >&2; exit 0; }
datadir=$(client -e "SELECT @@datadir" 2>/dev/null || true)
left=0
dropped=0
for s in $schemas; do
  [[ $s =~ ^kdm00_t([0-9]+)_[A-Za-z0-9_]+$ ]] || continue
  # A live process still works on it.
  kill -0 "${BASH_REMATCH[1]}" 2>/dev/null && continue
  if ! err=$(client -e "DROP DATABASE IF EXISTS \`$s\`" 2>&1); then
    left=$((left + 1))
    echo "test schema $s could not be dropped: $err"
    if [ -n "$datadir" ] && [ -d "$datadir/$s" ]; then
      echo "  left in $datadir$s: $(ls -A "$datadir/$s" | tr '\n' ' ')"
    fi
  else
    dropped=$((dropped + 1))
  fi
done
[ "$dropped" = 0 ] || echo "dropped $dropped test schema(s) of test processes that had ended"
[ "$left" = 0 ] || echo "$left test schema(s) left on the server; no later run uses their names."
exit 0

#!/usr/bin/env bash
# Creates (or re-creates) one company schema: the host's tables and routines,
# then, on request, the demo month and any extra seed files.
#
#   db/create-company.sh [--new] NAME [--demo] [SEED.sql ...]
#
# With --new the schema must not exist yet (the script fails if it does)
# and nothing is dropped: tests make every schema under a name of its own.
#
# The shared schema vxtables and the application account must exist
# (db/setup.sh). The server must be running (db/server.sh start).
set -euo pipefail
case $0 in
  /*/create-company.sh) here=${0%/create-company.sh} ;;
  *) here=$(cd "$(dirname "$0")" && pwd) ;;
esac
source "$here/env.sh"
new=0
if [ "${1:-}" = "--new" ]; then new=1; shift; fi
name=${1:?usage: create-company.sh [--new] NAME [--demo] [SEED.sql ...]}
shift
if ! [[ $name =~ ^[A-Za-z0-9_]+$ ]]; then
  echo "create-company.sh: bad schema name '$name'" >&2; exit 2
fi
files=()
for f in "$here"/company/tables/*.sql "$here"/company/routines/*.sql; do
  [ -e "$f" ] && files+=("$f")
done
for arg in "$@"; do
  if [ "$arg" = "--demo" ]; then
    for f in "$here"/demo/*.sql; do [ -e "$f" ] && files+=("$f"); done
  else
    files+=("$arg")
  fi
done
{
  [ "$new" = 1 ] || echo "DROP DATABASE IF EXISTS \`$name\`;"
  echo "CREATE DATABASE \`$name\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  echo "USE \`$name\`;"
  # Read with the shell's own builtins: starting a process per file costs
  # more than the server's whole work on some machines.
  for f in "${files[@]}"; do
    content=()
    mapfile -d '' content < "$f"
    printf -- '-- file: %s\n%s\nDELIMITER ;\n' "$f" "${content[0]:-}"
  done
} | mariadb --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot --default-character-set=utf8mb4 -b

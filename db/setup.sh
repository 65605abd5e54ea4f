#!/usr/bin/env bash
# Prepares a running server for the module: the application account, the
# shared read-only schema vxtables and, with --demo, the demo company schema.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
sql() { mariadb --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot --default-character-set=utf8mb4 -b "$@"; }

pw=${TRV_DB_PASSWORD//\'/\'\'}
sql <<SQL
CREATE USER IF NOT EXISTS '$TRV_DB_USER'@'localhost' IDENTIFIED BY '$pw';
CREATE USER IF NOT EXISTS '$TRV_DB_USER'@'127.0.0.1' IDENTIFIED BY '$pw';
ALTER USER '$TRV_DB_USER'@'localhost' IDENTIFIED BY '$pw';
ALTER USER '$TRV_DB_USER'@'127.0.0.1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON \`kdm%\`.* TO '$TRV_DB_USER'@'localhost', '$TRV_DB_USER'@'127.0.0.1';
GRANT SELECT, EXECUTE, CREATE TEMPORARY TABLES ON vxtables.* TO '$TRV_DB_USER'@'localhost', '$TRV_DB_USER'@'127.0.0.1';
GRANT FILE ON *.* TO '$TRV_DB_USER'@'localhost', '$TRV_DB_USER'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL

{
  echo "DROP DATABASE IF EXISTS vxtables;"
  echo "CREATE DATABASE vxtables CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  echo "USE vxtables;"
  for f in "$here"/vxtables/tables/*.sql "$here"/vxtables/routines/*.sql "$here"/vxtables/data/*.sql; do
    [ -e "$f" ] || continue
    echo "-- file: $f"
    cat "$f"
    echo
    echo "DELIMITER ;"
  done
} | sql

if [ "${1:-}" = "--demo" ]; then
  "$here/create-company.sh" "$TRV_DEMO_DB" --demo "$here"/demo/programa/*.sql
fi

#!/usr/bin/env bash
# The project's own MariaDB server, standing in for the host's database.
# Its data directory, socket and port live in the build tree; the system's
# own service is never touched.
#
#   db/server.sh start     start (initialising the data directory when new)
#   db/server.sh stop
#   db/server.sh status
#   db/server.sh sql [DB]  an administrator's client (reads SQL from stdin)
#
# TRV_DB_DIR (default <repo>/build/db) and TRV_DB_PORT (default 33306) choose
# where it lives and listens.
set -euo pipefail
source "$(dirname "$0")/env.sh"

client() { mariadb --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot "$@"; }

alive() { mariadb-admin --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot ping >/dev/null 2>&1; }

start() {
  if alive; then return 0; fi
  mkdir -p "$TRV_DB_DIR"
  local data="$TRV_DB_DIR/data"
  # On-disk temporary tables and sort files stay in the server's own folder,
  # beside its data, never in the shared /tmp (a folder inside the data
  # directory itself would show as a database).
  local tmp="$TRV_DB_DIR/tmp"
  mkdir -p "$tmp"
  cat > "$TRV_DB_DIR/my.cnf" <<CNF
[mariadbd]
datadir=$data
socket=$TRV_DB_SOCKET
port=$TRV_DB_PORT
bind-address=127.0.0.1
pid-file=$TRV_DB_DIR/mariadbd.pid
log-error=$TRV_DB_DIR/server.log
lower_case_table_names=1
sql_mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION
character-set-server=utf8mb4
collation-server=utf8mb4_general_ci
secure_file_priv=$data
tmpdir=$tmp
log_bin_trust_function_creators=1
skip-log-bin
skip-name-resolve
max_connections=500
innodb_buffer_pool_size=512M
innodb_flush_log_at_trx_commit=0
innodb_doublewrite=0
CNF
  if [ ! -d "$data/mysql" ]; then
    mariadb-install-db --defaults-file="$TRV_DB_DIR/my.cnf" --user="$(id -un)" \
      --auth-root-authentication-method=socket --skip-test-db >"$TRV_DB_DIR/install.log" 2>&1 \
      || { cat "$TRV_DB_DIR/install.log" >&2; exit 1; }
  fi
  mkdir -p "$data/_DBsFiles"
  nohup mariadbd --defaults-file="$TRV_DB_DIR/my.cnf" --user="$(id -un)" >/dev/null 2>&1 &
  for _ in $(seq 1 120); do
    if alive; then return 0; fi
    sleep 0.5
  done
  echo "MariaDB did not start; see $TRV_DB_DIR/server.log" >&2
  tail -n 30 "$TRV_DB_DIR/server.log" >&2 || true
  exit 1
}

stop() {
  if alive; then
    mariadb-admin --no-defaults --protocol=socket -S "$TRV_DB_SOCKET" -uroot shutdown
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) if alive; then echo "running on port $TRV_DB_PORT ($TRV_DB_DIR)"; else echo "stopped"; exit 1; fi ;;
  sql) shift; client "$@" ;;
  *) echo "usage: $0 start|stop|status|sql [DB]" >&2; exit 2 ;;
esac

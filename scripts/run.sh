#!/usr/bin/env bash
# Sets up and runs the module on the local demo database, started the way the
# host starts it: one scrambled argument with the connection, company,
# branch, point of sale and user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
source "$root/db/env.sh"
"$root/db/server.sh" start
"$root/db/setup.sh" --demo
build=${TRV_BUILD_DIR:-$root/build}
cmd=("$build/bin/trv-host" start "$build/bin/trvimpuestos"
     --host 127.0.0.1 --port "$TRV_DB_PORT" --db "$TRV_DEMO_DB" --user "$TRV_DB_USER"
     --company 1 --branch 1 --pos 2 --userid 1)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display: running under a virtual X server (xvfb-run)."
  exec xvfb-run -a "${cmd[@]}"
fi
exec "${cmd[@]}"

#!/usr/bin/env bash
# Sets up and runs the module on the local demo database, started the way the
# host starts it: one scrambled argument with the connection, company,
# branch, point of sale and user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Only what runs: the module, the host's stand-in that starts it, the form
# tool that makes the sample forms beside it and the .xls reader it starts.
# The tests, benches and fuzz programs are left to scripts/test.sh.
run_targets=(trvimpuestos trv-host trv-formtool trv-xls)
if [ "${1:-}" = "--targets" ]; then
  printf '%s\n' "${run_targets[@]}"
  exit 0
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target "${run_targets[@]}"
source "$root/db/env.sh"
"$root/db/server.sh" start
"$root/db/setup.sh" --demo
build=${TRV_BUILD_DIR:-$root/build}
cmd=("$build/bin/trv-host" start "$build/bin/trvimpuestos"
     --host 127.0.0.1 --port "$TRV_DB_PORT" --db "$TRV_DEMO_DB" --user "$TRV_DB_USER"
     --company 1 --branch 1 --pos 2 --userid "${TRV_DEMO_USERID:-1}")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  # No screen on this machine: the module runs on a virtual X display that a
  # VNC server on this machine only (127.0.0.1) shows, so it can be seen and
  # driven with any VNC viewer (through an SSH tunnel from another machine).
  display=:${TRV_VNC_DISPLAY:-77}
  vnc_port=${TRV_VNC_PORT:-5977}
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  vnc_pid=
  trap 'kill $vnc_pid $xvfb_pid 2>/dev/null || true; rm -rf "${vnc_dir:-}"' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  # A fresh password each run, kept readable by this user only.
  vnc_dir=$(mktemp -d)
  vnc_pass=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 8)
  x11vnc -storepasswd "$vnc_pass" "$vnc_dir/passwd" >/dev/null 2>&1
  chmod 600 "$vnc_dir/passwd"
  x11vnc -display "$display" -localhost -rfbport "$vnc_port" -forever -shared -rfbauth "$vnc_dir/passwd" \
    -quiet >/dev/null 2>&1 &
  vnc_pid=$!
  echo "No screen here: the module runs on a virtual display."
  echo "See and drive it with a VNC viewer at 127.0.0.1:$vnc_port (password for this run: $vnc_pass)"
  echo "(from another machine: ssh -L $vnc_port:127.0.0.1:$vnc_port <this machine>, then the same address)."
  echo "It waits there for the first message to be answered; close the module or press Ctrl+C to end."
  DISPLAY=$display "${cmd[@]}"
  exit $?
fi
exec "${cmd[@]}"

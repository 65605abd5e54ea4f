# Where the project's database server lives; sourced by the db scripts.
# An absolute path is taken apart by the shell itself: the tests source this
# through every schema they make, and starting processes is slow on some machines.
case ${BASH_SOURCE[0]} in
  /*/db/env.sh) TRV_REPO=${BASH_SOURCE[0]%/db/env.sh} ;;
  *) TRV_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd) ;;
esac
export TRV_DB_DIR=${TRV_DB_DIR:-$TRV_REPO/build/db}
export TRV_DB_PORT=${TRV_DB_PORT:-33306}
# A unix socket path must stay short; a deep build tree puts it in /tmp.
if [ -z "${TRV_DB_SOCKET:-}" ]; then
  TRV_DB_SOCKET=$TRV_DB_DIR/mariadbd.sock
  if [ ${#TRV_DB_SOCKET} -gt 100 ]; then
    TRV_DB_SOCKET=/tmp/trv-db-$(printf '%s' "$TRV_DB_DIR" | md5sum | cut -c1-12).sock
  fi
fi
export TRV_DB_SOCKET
# The application's account: what the module connects with.
export TRV_DB_USER=${TRV_DB_USER:-trv}
export TRV_DB_PASSWORD=${TRV_DB_PASSWORD:-trv-demo}
export TRV_DEMO_DB=${TRV_DEMO_DB:-kdm00_demo}

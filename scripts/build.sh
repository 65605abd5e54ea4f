#!/usr/bin/env bash
# Configures and builds into build/ (or $TRV_BUILD_DIR). TRV_WERROR=ON (set
# by scripts/test.sh) turns compiler warnings into errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRV_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  # Optimised without debug information unless asked (TRV_BUILD_TYPE=
  # RelWithDebInfo or Debug): the debug information costs about a quarter of
  # the compile time and most of the link time, which a two-core machine feels.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TRV_BUILD_TYPE:-Release}" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTRV_WERROR="${TRV_WERROR:-OFF}"
elif [ -n "${TRV_WERROR:-}" ]; then
  cmake -S "$root" -B "$build" -DTRV_WERROR="$TRV_WERROR" >/dev/null
fi
cmake --build "$build" "$@"

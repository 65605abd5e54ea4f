#!/usr/bin/env bash
# Configures and builds into build/ (or $TRV_BUILD_DIR). TRV_WERROR=ON (set
# by scripts/test.sh) turns compiler warnings into errors. The sources are
# compiled in batches (a unity build: a cold build in well under half the
# time); TRV_UNITY_BUILD=OFF compiles each alone, which suits editing one
# source at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRV_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  # Optimised without debug information unless asked (TRV_BUILD_TYPE=
  # RelWithDebInfo or Debug): the debug information costs about a quarter of
  # the compile time and most of the link time, which a two-core machine feels.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TRV_BUILD_TYPE:-Release}" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTRV_WERROR="${TRV_WERROR:-OFF}" \
    -DTRV_UNITY_BUILD="${TRV_UNITY_BUILD:-ON}"
else
  args=()
  [ -n "${TRV_WERROR:-}" ] && args+=(-DTRV_WERROR="$TRV_WERROR")
  [ -n "${TRV_UNITY_BUILD:-}" ] && args+=(-DTRV_UNITY_BUILD="$TRV_UNITY_BUILD")
  if [ ${#args[@]} -gt 0 ]; then
    cmake -S "$root" -B "$build" "${args[@]}" >/dev/null
  fi
fi
cmake --build "$build" "$@"

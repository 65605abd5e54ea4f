#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included), then a longer run of each fuzz program.
# Builds into build-san/ (or $TRV_SAN_BUILD_DIR), apart from the normal build,
# and uses the project's database server like scripts/test.sh.
#
#   scripts/test-sanitizers.sh [FUZZ_CASES] [-- ctest options...]
#
# FUZZ_CASES (3000 by default) is how many cases each fuzz program runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRV_SAN_BUILD_DIR:-$root/build-san}
casos=3000
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  casos=$1
  shift
fi
[ "${1:-}" = "--" ] && shift

"$root/scripts/install-deps.sh"
san="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san"
fi
cmake --build "$build" ${TRV_SAN_JOBS:+-j "$TRV_SAN_JOBS"}

# Leaks are not this script's business (Qt and the database driver keep
# what they allocate until the end); every other finding stops the test.
# The web view's engine (Qt WebEngine, built without the sanitizers) frees
# some of its own objects with a size other than the one they were made
# with, inside its page's destructor: that check is off, as it would stop
# every test that closes a web page.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:new_delete_type_mismatch=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

source "$root/db/env.sh"
"$root/db/server.sh" start
"$root/db/setup.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

for f in argumento planillas registro ini importes respuestas_fe; do
  "$build/bin/fuzz_$f" "$casos"
done

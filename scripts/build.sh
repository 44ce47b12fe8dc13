#!/usr/bin/env bash
# Configures and builds the main tree (build/, or $MOSSGATE_BUILD_DIR). Extra arguments go to the
# CMake configure step (CI's engine-only tree passes -DMOSSGATE_ENGINE_ONLY=ON).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MOSSGATE_BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)
# The vector emoji artwork is data fetched once into the user's cache and checked on every build.
art=$(bash "$root/scripts/fetch_art.sh")
# -O2 without debug info: the build is what CI waits for most; configure with
# -DCMAKE_BUILD_TYPE=RelWithDebInfo for a debugger session. Warnings are errors. Every tree this
# script configures compiles the engine with the same flags, so a second tree takes the engine's
# objects from the compiler cache (with CCACHE_BASEDIR at the checkout).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DMOSSGATE_WERROR=ON -DMOSSGATE_EMOJI_ART="$art" \
  --no-warn-unused-cli "$@" >/dev/null
cmake --build "$build" -j "$jobs"

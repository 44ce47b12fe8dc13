#!/usr/bin/env bash
# Configures and builds the main tree (build/). Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
# The vector emoji artwork is data fetched once into the user's cache and checked on every build.
art=$(bash "$root/scripts/fetch_art.sh")
# -O2 without debug info: the build is what CI waits for most; configure with
# -DCMAKE_BUILD_TYPE=RelWithDebInfo for a debugger session.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DMOSSGATE_EMOJI_ART="$art" "$@" >/dev/null
cmake --build "$root/build" -j "$jobs"

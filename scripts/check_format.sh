#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (the style file at the
# root). Hand-aligned tables are fenced with "// clang-format off" / "// clang-format on".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
fmt=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! "$fmt" --dry-run -Werror "${files[@]}"; then
  echo "format: run  clang-format -i \$(git ls-files '*.cpp' '*.h')  and commit" >&2
  exit 1
fi
echo "format: ${#files[@]} files clean"

#!/usr/bin/env bash
# Fetches the pinned vector emoji artwork (scripts/emoji_art.pin) into the user's cache once,
# checks the tarball against the pinned integrity, unpacks only its JSON tables and prints the
# folder. Later runs check the unpacked files against the sums recorded when they were unpacked,
# so a damaged or edited copy is unpacked again instead of drawn from. MOSSGATE_CACHE_DIR moves
# the cache; MOSSGATE_ART_PIN names another pin file (the tests fetch a small local tarball).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pin="${MOSSGATE_ART_PIN:-$root/scripts/emoji_art.pin}"
value() { sed -n "s/^$1=//p" "$pin"; }
version=$(value ART_VERSION)
tarball_url=$(value ART_TARBALL)
integrity=$(value ART_INTEGRITY)
cache="${MOSSGATE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/mossgate}/emoji-art"
dir="$cache/noto-$version"
tarball="$cache/noto-$version.tgz"
stamp="$dir/.unpacked"
files=(icons.json chars.json info.json)

mkdir -p "$cache"
# Several checkouts may share the cache and build at once.
exec 9>"$cache/.lock"
flock 9

if [ -f "$stamp" ] && [ "$(head -n 1 "$stamp")" = "$integrity" ] &&
  (cd "$dir" && tail -n +2 .unpacked | sha256sum --quiet -c - >/dev/null 2>&1); then
  echo "$dir"
  exit 0
fi

check() {
  local got
  got="sha512-$(openssl dgst -sha512 -binary "$1" | base64 -w 0)"
  [ "$got" = "$integrity" ]
}

if [ ! -f "$tarball" ] || ! check "$tarball"; then
  echo "fetch_art: downloading $tarball_url" >&2
  rm -f "$tarball"
  if ! curl -fsSL --retry 3 -o "$tarball.part" "$tarball_url"; then
    rm -f "$tarball.part"
    echo "fetch_art: cannot download $tarball_url" >&2
    exit 1
  fi
  if ! check "$tarball.part"; then
    rm -f "$tarball.part"
    echo "fetch_art: $tarball_url does not match the pinned integrity $integrity" >&2
    exit 1
  fi
  mv "$tarball.part" "$tarball"
fi

work=$(mktemp -d "$cache/unpack.XXXXXX")
trap 'rm -rf "$work"' EXIT
tar -xzmf "$tarball" -C "$work" --no-same-owner --no-same-permissions "${files[@]/#/package/}"
{
  echo "$integrity"
  (cd "$work/package" && sha256sum "${files[@]}")
} >"$work/package/.unpacked"
rm -rf "$dir"
mv "$work/package" "$dir"
echo "fetch_art: unpacked the emoji artwork into $dir" >&2
echo "$dir"

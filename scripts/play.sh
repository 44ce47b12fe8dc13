#!/usr/bin/env bash
# Sets up, builds and starts the game. The local resource server starts beside it on loopback and
# stops when the game ends. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="$root/build"

server_pid=""
code_file=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$code_file" ] && rm -f "$code_file"
}
trap cleanup EXIT INT TERM

devserver="$build/tools/devserver/devserver"
if [ -x "$devserver" ]; then
  addr_file=$(mktemp)
  # The collected analytics go into the game's own data folder, wherever the game is told it is.
  data_dir="${MOSSGATE_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/mossgate}"
  args=("$@")
  for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
      --data-dir=*) data_dir="${args[i]#--data-dir=}" ;;
      --data-dir) [ $((i + 1)) -lt ${#args[@]} ] && data_dir="${args[i + 1]}" ;;
    esac
  done
  mkdir -p "$data_dir"
  # A fresh application code for the local identity service each run, handed over in a file
  # only this user can read (never on a command line, where any process could see it).
  code_file=$(mktemp)
  chmod 600 "$code_file"
  openssl rand -hex 16 >"$code_file"
  "$devserver" --content "$build/content" --certs "$build/devcerts" --http-port 0 --https-port 0 \
    --app-code-file "$code_file" \
    --collect "$data_dir/collected-analytics.jsonl" >"$addr_file" &
  server_pid=$!
  for _ in $(seq 1 50); do
    grep -q '^https ' "$addr_file" && break
    sleep 0.1
  done
  https=$(awk '/^https /{print $2}' "$addr_file")
  if [ -n "$https" ]; then
    export MOSSGATE_RESOURCE_BASE_URL="$https/"
    export MOSSGATE_TIME_URL="$https/time"
    export MOSSGATE_ANALYTICS_COLLECTOR_URL="$https/collect"
    export MOSSGATE_CA_FILE="$build/devcerts/ca.pem"
    export MOSSGATE_IDENTITY_BASE_URL="$https/"
    export MOSSGATE_HOLIDAY_BASE_URL="$https/"
    export MOSSGATE_LEADERBOARD_BASE_URL="$https/"
    export MOSSGATE_SHARE_QR_URL="$https/share/qr.png"
    http=$(awk '/^http /{print $2}' "$addr_file")
    [ -n "$http" ] && export MOSSGATE_REGULATION_URL="$http/regulation"
    MOSSGATE_IDENTITY_APP_CODE=$(cat "$code_file")
    export MOSSGATE_IDENTITY_APP_CODE
    echo "play: resource server at $https"
  fi
fi

"$build/game/mossgate" "$@"

#!/usr/bin/env bash
# on_xvfb.sh WIDTHxHEIGHT command...: runs the command on a display of its
# own, a new Xvfb server with one screen of that size, through the
# toolkit's xcb platform; the server ends with the command. The server
# picks a free display number and tells it when it is ready.
set -euo pipefail
size="$1"
shift
dir="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
if ! read -r display <"$dir/display"; then
  echo "on_xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"

#!/usr/bin/env bash
# on_xvfb.sh WIDTHxHEIGHT command...: runs the command on an X server of its
# own, a new Xvfb server with one screen of that size on a free display,
# through the toolkit's xcb platform; the server ends with the command.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done' EXIT
. "$top/scripts/display.sh"
size="$1"
shift
unset DISPLAY
ov_xvfb "$size"
QT_QPA_PLATFORM=xcb "$@"

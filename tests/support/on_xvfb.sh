#!/usr/bin/env bash
# on_xvfb.sh WIDTHxHEIGHT command...: runs the command on an X server of its
# own, a new Xvfb server with one screen of that size on a free display,
# through the toolkit's xcb platform; the server ends with the command, and
# both end with the run.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
pids=()
. "$top/scripts/display.sh"
trap ov_stop EXIT
size="$1"
shift
unset DISPLAY
ov_xvfb "$size"
# The command runs as one of pids, so that it ends with the run however the
# run ends; its status is the run's.
ov_hold
QT_QPA_PLATFORM=xcb "$@" &
pids=("$!" "${pids[@]}")
ov_release
wait "${pids[0]}"

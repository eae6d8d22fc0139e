#!/usr/bin/env bash
# Resident memory of the simulator just after start: starts the Release
# build of ovrinsim under Xvfb in a temporary copy of the run folder (the
# shipped settings file and guided tour, as the run command puts them in
# run/) and prints its VmRSS some seconds after the start, once with the
# shipped settings (board panel, a connection diagram and the GM windows
# open) and once with the same settings but no connection diagram.
#
#   bench/memory_usage.sh [--display :N] [--after S] [--runs N] [--binary PATH]
#
# --after: seconds from the start to the reading (default 3); --runs: starts
# per case (default 3); it prints the median and every reading, in MB of
# 1000 kB as /proc counts them. The display
# defaults to :97. When an X server already answers there it is used as it
# is; otherwise Xvfb (and openbox, when installed) are started there and
# stopped at the end. The Release build is expected in build/release (cmake
# -S . -B build/release -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
display=":97"
after=3
runs=3
binary="$top/build/release/simulator/ovrinsim"
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display="$2"; shift 2 ;;
    --after) after="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    *) echo "usage: $0 [--display :N] [--after S] [--runs N] [--binary PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no program at $binary (build Release first)" >&2; exit 1; }
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 1; }
command -v xdpyinfo >/dev/null || command -v xdotool >/dev/null || { echo "xdpyinfo or xdotool is needed" >&2; exit 1; }
export DISPLAY="$display"

work="$(mktemp -d)"
pids=()
. "$top/scripts/display.sh"
cleanup() {
  ov_stop
  rm -rf "$work"
}
trap cleanup EXIT
ov_display_up

# The run folder as the run command fills it, once per case. The settings
# file is code page 932 with CR LF line ends; the line changed for the
# second case is plain ASCII.
mkdir -p "$work/shipped" "$work/nodiagram"
for d in shipped nodiagram; do
  cp "$top/data/OvrinVDef.txt" "$work/$d/"
  cp -r "$top/data/OvNaviData" "$work/$d/"
done
sed -i -E '1,50s/^OpneKairo=True/OpneKairo=False/' "$work/nodiagram/OvrinVDef.txt"

# One start: the program's VmRSS in kB `after` seconds after it started.
# It runs in a subshell of its own, which stops the program however it ends.
rss_once() {
  trap '[ -z "${app:-}" ] || kill "$app" 2>/dev/null || true' EXIT
  ov_hold
  (cd "$work/$1" && exec "$binary") >"$work/out.log" 2>&1 &
  app=$!
  ov_release
  sleep "$after"
  if ! kill -0 "$app" 2>/dev/null; then
    status=0
    wait "$app" || status=$?
    echo "the program ended early (exit status $status)" >&2
    cat "$work/out.log" >&2
    exit 1
  fi
  awk '/^VmRSS:/ {print $2}' "/proc/$app/status"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

for d in shipped nodiagram; do
  readings=()
  for _ in $(seq "$runs"); do readings+=("$(rss_once "$d")"); done
  label="shipped settings"
  [ "$d" = nodiagram ] && label="without the diagram"
  printf '%s\n' "${readings[@]}" | sort -n | awk -v label="$label" -v after="$after" '
    { v[NR] = $1; list = list sprintf(" %.1f", $1 / 1000) }
    END { printf "ovrinsim, %s: VmRSS %.1f MB %s s after start (median of%s; MB = 1000 kB of /proc)\n", label, v[int((NR + 1) / 2)] / 1000, after, list }'
done

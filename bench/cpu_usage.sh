#!/usr/bin/env bash
# CPU used by the simulator at rest with every window open: starts the
# Release build of ovrinsim under Xvfb in a temporary working folder, opens
# the board panel, a connection diagram, the register summary, all six GM
# windows, all six register windows and all nine mail windows, lets the
# simulation run and prints the share of one core the process used.
#
#   bench/cpu_usage.sh [--display :N] [--seconds S] [--binary PATH]
#
# The display defaults to :97. When an X server already answers there it is
# used as it is; otherwise Xvfb (and openbox, when installed) are started
# there and stopped at the end. The Release build is expected in
# build/release (cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
display=":97"
seconds=60
binary="$top/build/release/simulator/ovrinsim"
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    *) echo "usage: $0 [--display :N] [--seconds S] [--binary PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no program at $binary (build Release first)" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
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

# The settings file with every window the settings can open switched on.
# Lines 1-50 are settings, the maker-default lines follow unchanged; the
# file is code page 932 with CR LF line ends, and the changed lines are
# plain ASCII.
sed -E \
  -e '1,50s/^(OpenHard|OpenHint|OpneKairo|KairoCPU|OpenGmpw\([123]\)|OpenReg16\([123]\)|OpenReg64\([123]\))=False/\1=True/' \
  "$top/data/OvrinVDef.txt" >"$work/OvrinVDef.txt"
cp -r "$top/data/OvNaviData" "$work/"

ov_hold
(cd "$work" && exec "$binary") >"$work/out.log" 2>&1 &
app=$!
pids=("$app" "${pids[@]}")
ov_release

# The splash closes itself four seconds after the frame shows.
find_frame() { xdotool search --onlyvisible --pid "$app" --name 'Zeriz' 2>/dev/null | head -n1 || true; }
frame=""
for _ in $(seq 100); do
  frame="$(find_frame)"
  [ -n "$frame" ] && break
  sleep 0.1
done
[ -n "$frame" ] || { echo "the frame did not appear" >&2; cat "$work/out.log" >&2; exit 1; }
sleep 6
frame="$(find_frame)"

# The switch bar lies below the 23 px tool bar; each station's switches
# start 60 + 280 (n - 1) px from its left edge.
click() {
  xdotool mousemove --window "$frame" "$1" "$2" click 1
  sleep 0.4
}
for n in 1 2 3; do
  x0=$((60 + 280 * (n - 1)))
  click $((x0 + 62)) $((23 + 32))   # GMSW
  click $((x0 + 192)) $((23 + 22))  # mail send
  click $((x0 + 242)) $((23 + 22))  # mail receive (both buffers)
done
xdotool mousemove --window "$frame" 1 1
sleep 3

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
server="$(pgrep -f "Xvfb $display" | head -n1 || true)"
t0="$(ticks_of "$app")"
s0=0; [ -n "$server" ] && s0="$(ticks_of "$server")"
start="$(date +%s.%N)"
sleep "$seconds"
t1="$(ticks_of "$app")"
s1=0; [ -n "$server" ] && s1="$(ticks_of "$server")"
end="$(date +%s.%N)"

kill -0 "$app" 2>/dev/null || { echo "the program ended early" >&2; cat "$work/out.log" >&2; exit 1; }
awk -v a="$((t1 - t0))" -v s="$((s1 - s0))" -v hz="$hz" -v t0="$start" -v t1="$end" 'BEGIN {
  el = t1 - t0
  printf "ovrinsim: %.2f %% of one core over %.1f s (%d ticks of 1/%d s)\n", 100 * a / hz / el, el, a, hz
  printf "X server: %.2f %% of one core\n", 100 * s / hz / el
}'

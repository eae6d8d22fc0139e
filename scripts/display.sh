# Sourced by the scripts that run a program on an X screen (the benchmarks
# that run the simulator, the message box tests on a real X server). What it
# starts is added to the caller's array `pids`, which the caller stops when
# it ends.

ov_display_answers() {
  if command -v xdpyinfo >/dev/null; then xdpyinfo >/dev/null 2>&1; else xdotool getdisplaygeometry >/dev/null 2>&1; fi
}

# ov_xvfb WIDTHxHEIGHT: a new Xvfb server with one screen of that size, on
# $DISPLAY, or on a free display where DISPLAY is empty; returns when it is
# ready, with DISPLAY naming it. The server tells its display number when
# it is ready, so that nothing waits on a guess and two callers never take
# the same display.
ov_xvfb() {
  local ready
  ready="$(mktemp -u)"
  mkfifo "$ready"
  # shellcheck disable=SC2086 # DISPLAY is one word or none
  Xvfb ${DISPLAY:-} -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$ready" 2>/dev/null &
  pids+=($!)
  local number=""
  read -r number <"$ready" || true
  rm -f "$ready"
  [ -n "$number" ] || { echo "Xvfb did not start${DISPLAY:+ on $DISPLAY}" >&2; return 1; }
  export DISPLAY=":$number"
}

# An X server on $DISPLAY, started here (Xvfb, with openbox when installed)
# unless one already answers there.
ov_display_up() {
  ov_display_answers && return 0
  ov_xvfb 1600x1000 || return 1
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
}

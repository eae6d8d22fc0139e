# Sourced by the benchmark scripts that run the simulator on a screen: an X
# server on $DISPLAY, started here (Xvfb, with openbox when installed) unless
# one already answers there. What it starts is added to the caller's array
# `pids`, which the caller stops when it ends.

ov_display_answers() {
  if command -v xdpyinfo >/dev/null; then xdpyinfo >/dev/null 2>&1; else xdotool getdisplaygeometry >/dev/null 2>&1; fi
}

ov_display_up() {
  ov_display_answers && return 0
  Xvfb "$DISPLAY" -screen 0 1600x1000x24 >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do ov_display_answers && break; sleep 0.1; done
  ov_display_answers || { echo "no X server on $DISPLAY" >&2; return 1; }
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
}

# Sourced by the scripts that run a program on an X screen (the benchmarks
# that run the simulator, the message box tests on a real X server). What it
# starts is added to the caller's array `pids`, which the caller stops when
# it ends.

ov_display_answers() {
  if command -v xdpyinfo >/dev/null; then xdpyinfo >/dev/null 2>&1; else xdotool getdisplaygeometry >/dev/null 2>&1; fi
}

# Stops what pids holds and waits for it to end; for the caller's trap.
ov_stop() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}

# Between ov_hold and ov_release a signal from outside (INT, TERM, HUP) is
# held, and taken at ov_release: what is started between them is in pids by
# then, so that the caller's trap stops it however early the run ends.
ov_hold() {
  ov_held="$(trap -p INT TERM HUP)"
  ov_signal=""
  trap 'ov_signal=INT' INT
  trap 'ov_signal=TERM' TERM
  trap 'ov_signal=HUP' HUP
}
ov_release() {
  trap - INT TERM HUP
  eval "$ov_held"
  [ -z "$ov_signal" ] || kill -s "$ov_signal" "$BASHPID"
}

# ov_xvfb WIDTHxHEIGHT: a new Xvfb server with one screen of that size, on
# $DISPLAY, or on a free display where DISPLAY is empty; returns when it is
# ready, with DISPLAY naming it. The server tells its display number on a
# pipe when it is ready, so that nothing waits on a guess, two callers never
# take the same display, and nothing is left in the file system however the
# run ends.
ov_xvfb() {
  local ready number=""
  ov_hold
  # shellcheck disable=SC2086 # DISPLAY is one word or none
  exec {ready}< <(exec Xvfb ${DISPLAY:-} -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>&1 >/dev/null 2>&1)
  pids+=($!)
  ov_release
  read -r number <&"$ready" || true
  exec {ready}<&-
  [ -n "$number" ] || { echo "Xvfb did not start${DISPLAY:+ on $DISPLAY}" >&2; return 1; }
  export DISPLAY=":$number"
}

# An X server on $DISPLAY, started here (Xvfb, with openbox when installed)
# unless one already answers there.
ov_display_up() {
  ov_display_answers && return 0
  ov_xvfb 1600x1000 || return 1
  if command -v openbox >/dev/null; then
    ov_hold
    openbox >/dev/null 2>&1 &
    pids+=($!)
    ov_release
    sleep 1
  fi
}

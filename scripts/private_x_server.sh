# Sourced: start_private_x_server WORK [SCREEN] starts Xvfb on a display
# number it picks itself (never a fixed one, so that runs side by side do not
# meet), with its log in WORK, and leaves DISPLAY naming it, xvfb_pid its
# process, and Qt on the X platform. The caller's EXIT trap kills xvfb_pid.
start_private_x_server() {
  local work=$1 screen=${2:-1280x800x24}
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Xvfb writes its display number once it takes connections; a loaded
  # machine may take its time, a server that died does not write it.
  for _ in $(seq 1200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb gave no display (log: $work/xvfb.log)" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM
}

# Sourced: start_private_x_server WORK [SCREEN] starts Xvfb on a display
# number it picks itself (never a fixed one, so that runs side by side do not
# meet), with its log in WORK, and leaves DISPLAY naming it, xvfb_pid its
# process, and Qt on the X platform. The caller's EXIT trap kills xvfb_pid.
start_private_x_server() {
  local work=$1 screen=${2:-1280x800x24}
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM
}

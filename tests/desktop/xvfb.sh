# What the desktop tests share, sourced by each: a scratch folder ($work) removed at exit with
# every process started through `started`, bounded waits, and an X server of the test's own.
#
#   need_tools TOOL...        exits 77 (skipped) when one is not installed (./run test installs
#                             them)
#   started PID               the process ends with the test
#   wait_for TENTHS CMD...    runs CMD every tenth of a second until it succeeds, at most
#                             TENTHS times
#   start_xvfb SCREEN [ARG...]  Xvfb on a free display (WIDTHxHEIGHTxDEPTH), ready when this
#                             returns; DISPLAY names it and Qt uses it (xcb), in a C.UTF-8 locale

need_tools() {
  local tool
  for tool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (./run test installs it)"
      exit 77
    fi
  done
}

work=$(mktemp -d)
desktop_pids=()
started() {
  desktop_pids+=("$1")
}
desktop_cleanup() {
  local pid
  for pid in "${desktop_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap desktop_cleanup EXIT

wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_xvfb() {
  local screen=$1 number
  shift
  # Xvfb picks a free number and writes it to the pipe once it is ready.
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$work/displayfd" \
    >"$work/xvfb.log" 2>&1 &
  started $!
  if ! read -r -t 20 number <"$work/displayfd"; then
    echo "FAIL: Xvfb did not start"
    exit 1
  fi
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # A point for the decimal separator, whatever the machine's locale.
  export LC_ALL=C.UTF-8 LANG=C.UTF-8
}

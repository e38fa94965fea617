#!/usr/bin/env bash
# A field seen by assistive technology on a real desktop: Xvfb, a D-Bus session with the
# accessibility bus (at-spi2-core), and a client of that bus outside the process
# (atspi_field.py, through pyatspi) that reads a field of the small test window and hears a
# refused key typed on the keyboard (xdotool). Every wait is bounded; the test takes a few
# seconds.
#
#   tests/desktop/atspi_xvfb.sh WINDOW
#
# Exits 77 (skipped) when a tool it needs is not installed (./run test installs them).
set -euo pipefail

window=$1
here=$(dirname "$(readlink -f "$0")")
source "$here/xvfb.sh"
need_tools Xvfb xdotool dbus-run-session dbus-send
# Debian's pyatspi is for the system's Python, whatever python3 is first on PATH.
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: pyatspi is not installed for /usr/bin/python3 (./run test installs it)"
  exit 77
fi

# It does not reset when its first client (the accessibility bus, which notes its address on
# the root window) goes: the window connecting then would find no server.
start_xvfb 1024x768x24 -noreset
# The session bus of this test alone: the accessibility bus starts on it when the client
# switches accessibility on, and both end with it.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work"
timeout 60 dbus-run-session -- /usr/bin/python3 "$here/atspi_field.py" "$window" \
  2> >(grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon' >&2)

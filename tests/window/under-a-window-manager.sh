#!/bin/sh
# Runs a window test on a virtual X server with a screen of SIZE (such as
# 1366x768) at Qt's scale factor SCALE, under a window manager that draws a
# frame around the window after it shows, as a desktop does:
#   under-a-window-manager.sh SIZE SCALE TEST [ARGUMENTS...]
# Where the X server or the window manager is missing, the test skips.
size="$1"
scale="$2"
shift 2
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP   : no $tool to run the test under a window manager"
    exit 0
  fi
done

dir="$(mktemp -d)" || exit 1
server=""
manager=""
finish() {
  [ -z "$manager" ] || kill "$manager" 2>/dev/null
  [ -z "$server" ] || kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT

mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
server=$!
read -r display <"$dir/display"
if [ -z "$display" ]; then
  echo "the X server did not start"
  exit 1
fi
export DISPLAY=":$display"
export HOME="$dir"
openbox >/dev/null 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then
    echo "the window manager did not start"
    exit 1
  fi
  sleep 0.1
done
# The manager announces itself before it takes on new windows.
sleep 1
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$@"

#!/bin/sh
# Runs a command on the X server of $DISPLAY with a window manager beside
# it (openbox; tools/setup test installs it), as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"

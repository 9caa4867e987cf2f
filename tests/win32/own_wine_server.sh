#!/bin/sh
# Runs a command (the Win32 tests under wine-run.sh) with a Wine server of
# its own in the shared prefix. Wine's desktop process takes the display of
# the program that starts the server, and the core tests start theirs without
# one: so this waits for any running server to end first (the test runs alone,
# RUN_SERIAL), and ends its own afterwards, before its X server goes.
# Usage: own_wine_server.sh WINESERVER COMMAND...   (WINEPREFIX in the environment)
wineserver=$1
shift
"$wineserver" -w 2>/dev/null
"$@"
status=$?
"$wineserver" -k 2>/dev/null
"$wineserver" -w 2>/dev/null
exit $status

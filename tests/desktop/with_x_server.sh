#!/usr/bin/env bash
# Runs a command under a private X server (Xvfb) with a window manager
# (openbox), as a user's desktop would run the windows, then stops both.
# Exits 77 (a skipped test) when the server or window manager is missing.
set -u

for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "with_x_server.sh: $tool is not installed" >&2; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-x.XXXXXX")
server=
manager=
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# The server picks a free display itself and writes its number once it
# accepts clients, so tests running side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "with_x_server.sh: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# The window manager's own files stay in the scratch directory.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
# openbox runs its startup command once it manages windows (those already
# mapped included): the file it makes says the desktop is ready.
openbox --sm-disable --startup "touch $work/ready" >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 600); do
  [ -e "$work/ready" ] && break
  kill -0 "$manager" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "$work/ready" ]; then
  echo "with_x_server.sh: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

# Tests stop the window manager for a moment to play a slow one.
export KELVARIN_WINDOW_MANAGER_PID="$manager"
export QT_QPA_PLATFORM=xcb
"$@"

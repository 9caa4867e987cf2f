#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user of the
# installed programs meets: the files where Debian and freedesktop tools look
# for them, the baselines in the state directory, a desktop entry and man
# pages that their checkers accept.
# Usage: install_test.sh CMAKE BUILD_DIR GUI(ON|OFF)
set -euo pipefail
cmake=$1 build=$2 gui=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# Each component holds its package's files and nothing else.
cli_files=(bin/kelvarin-cli share/man/man1/kelvarin-cli.1 share/bash-completion/completions/kelvarin-cli
  lib/systemd/system/kelvarin-scan.service lib/systemd/system/kelvarin-scan.timer
  share/doc/kelvarin-cli/LICENSE share/doc/kelvarin-cli/README.md)
gui_files=(bin/kelvarin share/man/man1/kelvarin.1 share/kelvarin/kelvarin.html share/applications/kelvarin.desktop
  share/metainfo/org.kelvarin.kelvarin.metainfo.xml share/icons/hicolor/scalable/apps/kelvarin.svg)
for size in 16 22 24 32 48 64 128 256; do gui_files+=("share/icons/hicolor/${size}x${size}/apps/kelvarin.png"); done
components=(cli)
[ "$gui" = ON ] && components+=(gui)
for component in "${components[@]}"; do
  "$cmake" --install "$build" --prefix "$work/$component" --component "$component" >/dev/null
  list=${component}_files[@]
  expected=$(printf '%s\n' "${!list}" | sort)
  actual=$(cd "$work/$component" && find . -type f | sed 's|^\./||' | sort)
  [ "$component" != cli ] || [ -d "$work/cli/share/kelvarin" ] || fail "the cli component makes no share/kelvarin"
  [ "$actual" = "$expected" ] || fail "the $component component installs other files:
$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
done

# Each PNG is the size its directory names (width and height from the IHDR chunk).
if [ "$gui" = ON ]; then
  for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/kelvarin.png
    if [ ! -f "$png" ]; then
      fail "no ${size}x${size} icon"
      continue
    fi
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    w=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) h=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [ "$w x $h" = "$size x $size" ] || fail "${size}x${size}/apps/kelvarin.png is $w x $h"
  done
fi

# The scheduled check runs the installed tool over both directories.
units=$prefix/lib/systemd/system
service_runs=$(grep '^ExecStart=' "$units/kelvarin-scan.service")
[ "$service_runs" = "ExecStart=$prefix/bin/kelvarin-cli scan --journal --data-dir /var/lib/kelvarin
ExecStart=$prefix/bin/kelvarin-cli scan --system --journal --data-dir /var/lib/kelvarin" ] ||
  fail "kelvarin-scan.service does not scan both directories with $prefix/bin/kelvarin-cli: $service_runs"
if command -v systemd-analyze >/dev/null; then
  out=$(MANPATH=$prefix/share/man systemd-analyze verify "$units/kelvarin-scan.service" "$units/kelvarin-scan.timer" 2>&1) ||
    fail "systemd-analyze verify: $out"
  exposure=$(systemd-analyze security --offline=true "$units/kelvarin-scan.service" 2>&1 |
    sed -n 's/^.*Overall exposure level for kelvarin-scan.service: \([0-9.]*\).*/\1/p')
  awk -v e="$exposure" 'BEGIN { exit !(e != "" && e <= 2.0) }' ||
    fail "systemd-analyze security: exposure '$exposure', above 2.0"
else
  echo "systemd-analyze is not installed: the units were not verified"
fi

# Checkers: any word from them is a fault.
if [ "$gui" = ON ]; then
  out=$(desktop-file-validate "$prefix/share/applications/kelvarin.desktop" 2>&1) || fail "desktop-file-validate failed"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if [ "$gui" = ON ] && command -v appstreamcli >/dev/null; then
  out=$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.kelvarin.kelvarin.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $out"
fi
bash -n "$prefix/share/bash-completion/completions/kelvarin-cli" || fail "the bash completion does not parse"
for page in "$prefix"/share/man/man1/*.1; do
  out=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $(basename "$page")"
  [ -z "$out" ] || fail "groff on $(basename "$page"): $out"
done

# The installed tool keeps its baselines in the state directory, never beside
# itself; --data-dir overrides it.
watched=$work/watched
mkdir -p "$watched" "$work/data"
printf 'abc' >"$watched/one.txt"
printf 'de' >"$watched/two.ini"
cli=$prefix/bin/kelvarin-cli
dirs=(--windows-dir "$watched" --system-dir "$watched")
first_run() { "$cli" init "$@" >/dev/null 2>&1; }
scan_status() {
  local status=0
  "$cli" scan "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}

export XDG_STATE_HOME=$work/state HOME=$work/home
# A scan without a baseline makes nothing, not even the state directory.
[ "$(scan_status "${dirs[@]}")" = 2 ] || fail "a scan without a baseline did not exit 2"
[ ! -e "$work/state" ] || fail "a scan without a baseline made the state directory"
first_run "${dirs[@]}" || fail "the first run with XDG_STATE_HOME failed"
[ -f "$work/state/kelvarin/windows.bsl" ] || fail "no baseline in \$XDG_STATE_HOME/kelvarin"
mode=$(stat -c %a "$work/state/kelvarin" 2>/dev/null || true)
[ "$mode" = 700 ] || fail "\$XDG_STATE_HOME/kelvarin has mode '$mode', not 700"
[ ! -e "$work/home/.local/state" ] || fail "~/.local/state made although XDG_STATE_HOME is set"
printf 'more' >>"$watched/one.txt"
[ "$(scan_status "${dirs[@]}")" = 1 ] || fail "the second scan did not read the baseline in the state directory"

unset XDG_STATE_HOME
first_run "${dirs[@]}" || fail "the first run with HOME alone failed"
[ -f "$work/home/.local/state/kelvarin/windows.bsl" ] || fail "no baseline in ~/.local/state/kelvarin"

export HOME=$work/other-home
first_run "${dirs[@]}" --data-dir "$work/data" || fail "the first run with --data-dir failed"
[ -f "$work/data/windows.bsl" ] || fail "no baseline in --data-dir"
[ ! -e "$work/other-home" ] || fail "the state directory was made although --data-dir was given"

# With no usable home the installed tool says so and writes nothing, not
# even beside itself in bin/; nor does a missing help document change where
# the baselines are.
status=0
out=$(env -u HOME -u XDG_STATE_HOME "$cli" init "${dirs[@]}" 2>&1) || status=$?
[ "$status" = 2 ] || fail "init without HOME exited $status, not 2"
grep -q 'there is no directory for the baselines' <<<"$out" || fail "init without HOME said: $out"
mv "$prefix/share/kelvarin/kelvarin.html" "$work/kelvarin.html.away"
export HOME=$work/third-home
first_run "${dirs[@]}" || fail "the first run without the help document failed"
[ -f "$work/third-home/.local/state/kelvarin/windows.bsl" ] || fail "without the help document, no baseline in ~/.local/state"
mv "$work/kelvarin.html.away" "$prefix/share/kelvarin/kelvarin.html"

# The tool's package alone, without the window program's files, is an
# installed tool too.
export HOME=$work/cli-home
"$work/cli/bin/kelvarin-cli" init "${dirs[@]}" >/dev/null 2>&1 || fail "the first run of the cli component alone failed"
[ -f "$work/cli-home/.local/state/kelvarin/windows.bsl" ] || fail "the cli component alone keeps no baseline in ~/.local/state"

leftovers=$(find "$prefix" "$work/cli" -name '*.bsl')
[ -z "$leftovers" ] || fail "baselines inside the prefix: $leftovers"

# Both --help texts say where the baselines live.
"$cli" --help | grep -q 'XDG_STATE_HOME' || fail "kelvarin-cli --help does not name the state directory"
if [ "$gui" = ON ]; then
  "$prefix/bin/kelvarin" --help | grep -q 'XDG_STATE_HOME' || fail "kelvarin --help does not name the state directory"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed layout and programs: all checks passed"

#!/bin/sh
# The installer as a Windows user meets it, in a Wine prefix of its own (an
# install changes the prefix): msiexec /i lays the programs, the help and the
# marker in Program Files\Kelvarin with a Start-menu shortcut and an
# uninstall entry; both programs, started from there, keep their baselines in
# %LOCALAPPDATA%\Kelvarin and write nothing beside themselves; msiexec /x
# takes the folder, the shortcut and the entry away and leaves the baselines.
# The portable zip holds the same programs without the marker.
# Runs under with_x_server.sh (the window program needs a display).
# Usage: installer_test.sh WINE WINESERVER CMAKE KELVARIN.msi PORTABLE.zip
set -u
wine=$1 wineserver=$2 cmake=$3 msi=$4 zip=$5
[ -f "$msi" ] || { echo "no installer $msi (wixl is not installed)"; exit 77; }

root=$(mktemp -d "$PWD/installer-test.XXXXXX")
WINEPREFIX=$root/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
gui=
cleanup() {
    [ -n "$gui" ] && kill "$gui" 2>/dev/null
    "$wineserver" -k 2>/dev/null
    "$wineserver" -w 2>/dev/null
    [ -n "${KEEP:-}" ] || rm -rf "$root"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w
program="$WINEPREFIX/drive_c/Program Files/Kelvarin"
user=$("$wine" cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
state="$WINEPREFIX/drive_c/users/$user/AppData/Local/Kelvarin"
# The shortcut of a per-machine install is the common Start menu's on
# Windows; Wine puts it in the user's.
start_menu="Microsoft/Windows/Start Menu/Programs/Kelvarin.lnk"
shortcuts() {
    for f in "$WINEPREFIX/drive_c/ProgramData/$start_menu" "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/$start_menu"; do
        [ -f "$f" ] && echo "$f"
    done
}
uninstall_entry() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -q 'DisplayName.*REG_SZ.*Kelvarin$'
}

mkdir "$root/windows" "$root/system"
printf 'abc' >"$root/windows/one.ini"
printf 'de' >"$root/system/two.dll"
dirs="--windows-dir $(winpath "$root/windows") --system-dir $(winpath "$root/system")"

"$wine" msiexec /i "$(winpath "$msi")" /qn >/dev/null 2>&1 || fail "msiexec /i failed"
for f in kelvarin.exe kelvarin-cli.exe kelvarin.html kelvarin.installed; do
    [ -f "$program/$f" ] || fail "Program Files\\Kelvarin\\$f is not installed"
done
[ -n "$(shortcuts)" ] || fail "no Start-menu shortcut"
uninstall_entry || fail "no uninstall entry named Kelvarin"
[ ! -e "$state" ] || fail "the install made %LOCALAPPDATA%\\Kelvarin"

# The tool makes the System directory's baseline, the window program (on
# its first run) the Windows directory's; the tool then scans both.
# shellcheck disable=SC2086
"$wine" 'C:\Program Files\Kelvarin\kelvarin-cli.exe' init --system $dirs >/dev/null 2>&1 ||
    fail "kelvarin-cli.exe init --system failed"
[ -f "$state/system.bsl" ] || fail "kelvarin-cli.exe made no system.bsl in %LOCALAPPDATA%\\Kelvarin"
# shellcheck disable=SC2086
"$wine" 'C:\Program Files\Kelvarin\kelvarin.exe' $dirs >/dev/null 2>&1 &
gui=$!
while [ ! -s "$state/windows.bsl" ] && kill -0 "$gui" 2>/dev/null; do sleep 0.2; done
[ -s "$state/windows.bsl" ] || fail "kelvarin.exe made no windows.bsl in %LOCALAPPDATA%\\Kelvarin"
kill "$gui" 2>/dev/null
"$wineserver" -k 2>/dev/null
wait "$gui" 2>/dev/null
gui=
for choice in "" --system; do
    # shellcheck disable=SC2086
    "$wine" 'C:\Program Files\Kelvarin\kelvarin-cli.exe' scan --quiet $choice $dirs >/dev/null 2>&1
    status=$?
    [ "$status" = 0 ] || fail "kelvarin-cli.exe scan $choice exited $status, not 0 (no change)"
done
leftovers=$(find "$program" -name '*.bsl' 2>/dev/null)
[ -z "$leftovers" ] || fail "baselines in Program Files: $leftovers"

"$wine" msiexec /x "$(winpath "$msi")" /qn >/dev/null 2>&1 || fail "msiexec /x failed"
[ ! -e "$program" ] || fail "msiexec /x left Program Files\\Kelvarin: $(ls "$program")"
[ -z "$(shortcuts)" ] || fail "msiexec /x left the Start-menu shortcut"
uninstall_entry && fail "msiexec /x left the uninstall entry"
[ -f "$state/windows.bsl" ] && [ -f "$state/system.bsl" ] || fail "msiexec /x removed the user's baselines"

portable=$("$cmake" -E tar tf "$zip" 2>/dev/null | sort | tr '\n' ' ')
[ "$portable" = "Kelvarin/ Kelvarin/kelvarin-cli.exe Kelvarin/kelvarin.exe Kelvarin/kelvarin.html " ] ||
    fail "the portable zip holds: $portable"

[ "$failures" -eq 0 ] || exit 1
echo "installer: install, both programs, uninstall and the portable zip all passed"

#!/bin/sh
# kelvarin-cli.exe under Wine over a fixture under Z: (Wine's view of the
# Unix root): first run, an unchanged scan, one of each change, a name the
# ANSI code page cannot spell, and the exit statuses.
# Then the same tool run as a scheduled task runs it, with no console and
# no standard handles: its output goes nowhere and only the outcome counts.
# Usage: windows_cli_test.sh WINE-RUN CLI.EXE DETACHED-RUN.EXE
set -u
run=$1
cli=$2
detached=$3
root=$(mktemp -d "$PWD/cli-fixture.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir "$root/windows" "$root/data"
failures=0

# Z:\ plus the Unix path with backslashes.
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }
# A file of $2 bytes with the time $3 (seconds since the epoch).
make_file() {
    head -c "$2" /dev/zero >"$root/windows/$1"
    touch -d "@$3" "$root/windows/$1"
}
cli() {
    "$run" "$cli" "$@" --windows-dir "$(winpath "$root/windows")\\" --data-dir "$(winpath "$root/data")" \
        >"$root/out" 2>"$root/err"
    status=$?
    tr -d '\r' <"$root/out" >"$root/out.txt"
}
expect_status() {
    if [ "$status" != "$1" ]; then
        echo "FAIL $2: exit status $status, expected $1"
        cat "$root/err"
        failures=$((failures + 1))
    fi
}
expect_out() {
    if ! printf '%s\n' "$2" | cmp -s - "$root/out.txt"; then
        echo "FAIL $1: stdout differs"
        printf '%s\n' "$2" | diff - "$root/out.txt"
        failures=$((failures + 1))
    fi
}
expect_no_out() {
    if [ -s "$root/out.txt" ]; then
        echo "FAIL $1: stdout not empty"
        cat "$root/out.txt"
        failures=$((failures + 1))
    fi
}
expect_err() {
    if ! grep -qF -- "$2" "$root/err"; then
        echo "FAIL $1: stderr lacks '$2'"
        cat "$root/err"
        failures=$((failures + 1))
    fi
}

then=1006739200  # Nov 26 2001, 01:46:40 UTC
make_file a.txt 10 $then
make_file b.dll 20 $then
make_file gone.sys 40 $then
make_file 'snow☃.txt' 3 $then
make_file 'café.txt' 2 $then

cli init
expect_status 0 "first run"
expect_err "first run" "5 Files [.MB]"
size=$(wc -c <"$root/data/windows.bsl")
[ "$size" = 480 ] || { echo "FAIL first run: windows.bsl is $size bytes, expected 480"; failures=$((failures + 1)); }

# The stored names are the ANSI code page's (1252 under Wine's en-US),
# upper-cased as Windows maps case: one byte 0xC9 for the e acute's capital,
# '?' for the snowman. Output is UTF-8, in the directory's own spelling.
stored=$(od -An -c -j 240 -N 8 "$root/data/windows.bsl" | tr -s ' ')
[ "$stored" = " C A F 311 . T X T" ] || { echo "FAIL stored name: '$stored'"; failures=$((failures + 1)); }
stored=$(od -An -c -j 400 -N 9 "$root/data/windows.bsl" | tr -s ' ')
[ "$stored" = " S N O W ? . T X T" ] || { echo "FAIL stored name: '$stored'"; failures=$((failures + 1)); }
cli list
expect_status 0 "list"
expect_out "list" "a.txt	10	2001-11-26T01:46:40
b.dll	20	2001-11-26T01:46:40
café.txt	2	2001-11-26T01:46:40
gone.sys	40	2001-11-26T01:46:40
snow☃.txt	3	2001-11-26T01:46:40"

# Nothing changed: the name outside the code page resolves to its file.
cli scan
expect_status 0 "unchanged"
expect_no_out "unchanged"

# Case does not matter, and the properties open the file by its real name
# (the path as Windows writes it, backslashes single).
cli info b.DLL
expect_status 0 "info"
grep -qF "File Size: 20 bytes (0K)" "$root/out.txt" || { echo "FAIL info: no size row"; cat "$root/out.txt"; failures=$((failures + 1)); }
cli info 'snow☃.txt'
expect_status 0 "info outside the code page"
grep -qF "File Name: $(winpath "$root/windows")\\snow☃.txt" "$root/out.txt" ||
    { echo "FAIL info outside the code page: path row"; cat "$root/out.txt"; failures=$((failures + 1)); }

make_file a.txt 10 $((then + 1))
make_file b.dll 21 $then
rm "$root/windows/gone.sys"
# A file gone is named by its stored ANSI bytes, given as UTF-8.
rm "$root/windows/café.txt"
make_file new.exe 5 $then
cli scan
expect_status 1 "changes"
expect_out "changes" "CHANGED	a.txt	10	2001-11-26T01:46:40	10	2001-11-26T01:46:41
CHANGED	b.dll	20	2001-11-26T01:46:40	21	2001-11-26T01:46:40
MISSING	CAFÉ.TXT	2	2001-11-26T01:46:40		
MISSING	GONE.SYS	40	2001-11-26T01:46:40		
NEW	new.exe			5	2001-11-26T01:46:40"

cli scan --save
expect_status 1 "save"
cli scan
expect_status 0 "after save"
expect_no_out "after save"

# As a scheduled task: no console, no handles.
detached_cli() {
    "$run" "$detached" "$(winpath "$cli")" "$@" --windows-dir "$(winpath "$root/windows")\\" \
        --data-dir "$(winpath "$root/data")" >/dev/null 2>&1
    status=$?
}
detached_cli scan
expect_status 0 "detached, unchanged"
detached_cli --version
expect_status 0 "detached --version"
make_file a.txt 11 $then
detached_cli scan
expect_status 1 "detached, changed"
detached_cli scan -q
expect_status 1 "detached, changed, quiet"
detached_cli scan --save
expect_status 1 "detached save"
cli scan
expect_status 0 "after the detached save"
expect_no_out "after the detached save"

rm "$root/data/windows.bsl"
detached_cli scan
expect_status 2 "detached, no baseline"
cli scan
expect_status 2 "no baseline"
expect_err "no baseline" "init"

cli scan --bogus
expect_status 2 "bad option"

[ "$failures" = 0 ] && echo "all passed"
exit "$failures"

#!/usr/bin/env bash
# Checks the two Debian packages as an administrator meets them: each holds
# exactly its own files, kelvarin-cli depends on nothing but the C and C++
# runtime, and lintian finds no error and no warning (the overrides the
# packages ship say why). Exit status 77 when lintian is not installed.
# With --hardened (the packages of `make package`), lintian's notes that a
# hardening flag is missing are faults too.
# Usage: check-debs.sh [--hardened] KELVARIN-CLI.deb KELVARIN.deb
set -euo pipefail
hardened=
if [ "$1" = --hardened ]; then
  hardened=yes
  shift
fi
cli_deb=$1 gui_deb=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Every file and link, without the directories.
contents() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sed 's|^\./||' | sort; }

expect_contents() {
  local deb=$1
  shift
  local expected actual
  expected=$(printf '%s\n' "$@" | sort)
  actual=$(contents "$deb")
  [ "$actual" = "$expected" ] || fail "$(basename "$deb") holds other files:
$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
}

expect_contents "$cli_deb" usr/bin/kelvarin-cli usr/share/man/man1/kelvarin-cli.1.gz \
  usr/lib/systemd/system/kelvarin-scan.service usr/lib/systemd/system/kelvarin-scan.timer \
  usr/share/bash-completion/completions/kelvarin-cli \
  usr/share/doc/kelvarin-cli/README.md usr/share/doc/kelvarin-cli/copyright \
  usr/share/doc/kelvarin-cli/changelog.Debian.gz usr/share/lintian/overrides/kelvarin-cli
# The directory that tells the tool, installed alone, that it is installed.
[[ $(dpkg-deb -c "$cli_deb") == *" ./usr/share/kelvarin/"$'\n'* ]] || fail "kelvarin-cli does not make /usr/share/kelvarin"
icons=()
for size in 16 22 24 32 48 64 128 256; do icons+=("usr/share/icons/hicolor/${size}x${size}/apps/kelvarin.png"); done
expect_contents "$gui_deb" usr/bin/kelvarin usr/share/man/man1/kelvarin.1.gz usr/share/kelvarin/kelvarin.html \
  usr/share/applications/kelvarin.desktop usr/share/metainfo/org.kelvarin.kelvarin.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/kelvarin.svg "${icons[@]}" \
  usr/share/doc/kelvarin/copyright usr/share/doc/kelvarin/changelog.Debian.gz usr/share/lintian/overrides/kelvarin

# The tool alone must install on a server without Qt or X.
for field in Section Priority; do
  for deb in "$cli_deb" "$gui_deb"; do
    value=$(dpkg-deb -f "$deb" "$field")
    case $field:$value in Section:admin | Priority:optional) ;; *) fail "$(basename "$deb"): $field: $value" ;; esac
  done
done
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
others=$(echo "$cli_depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -vxE 'libc6|libstdc\+\+6|libgcc-s1' || true)
[ -z "$others" ] || fail "kelvarin-cli depends on more than the C and C++ runtime: $cli_depends"
gui_depends=$(dpkg-deb -f "$gui_deb" Depends)
echo "$gui_depends" | grep -qE "(^|, )kelvarin-cli \(= $(dpkg-deb -f "$gui_deb" Version)\)" ||
  fail "kelvarin does not depend on its kelvarin-cli: $gui_depends"
echo "$gui_depends" | grep -q 'libqt6widgets6' || fail "kelvarin does not depend on Qt 6: $gui_depends"

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed; the packages' contents were checked, lintian was skipped"
  [ "$failures" -eq 0 ] || exit 1
  exit 77
fi
# Tags of info level and below are advice; errors and warnings are faults.
report=$(lintian --no-cfg --fail-on none --display-level '>=info' "$cli_deb" "$gui_deb" 2>&1)
faults=$(echo "$report" | grep -E '^[EW]: ' || true)
if [ -n "$hardened" ]; then faults+=$(echo "$report" | grep -E '^I: .* hardening-' || true); fi
[ -z "$faults" ] || fail "lintian:
$faults"

[ "$failures" -eq 0 ] || exit 1
echo "both packages: contents, dependencies and lintian all passed"

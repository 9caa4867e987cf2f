#!/usr/bin/env bash
# Makes both Debian packages from this build, as `make package` makes them
# from its own, and checks them (scripts/check-debs.sh). Exit status 77 when
# the Debian tools that build or check them are missing.
# Usage: packages_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
out=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-debs.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$source_dir/scripts/build-debs.sh" "$build" "$out" >/dev/null
exec "$source_dir/scripts/check-debs.sh" "$out"/kelvarin-cli_*.deb "$out"/kelvarin_*.deb

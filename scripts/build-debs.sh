#!/usr/bin/env bash
# Makes the two Debian packages from a built tree: kelvarin-cli (the tool, its
# man page, the systemd units, the bash completion) and kelvarin (the window
# program and its desktop files, help document and man page). Each is one
# install component of the build, laid out under /usr with the files Debian
# policy asks for: a machine-readable copyright, changelog.Debian.gz,
# compressed man pages, md5sums, and dependencies from dpkg-shlibdeps.
# Usage: build-debs.sh BUILD_DIR OUT_DIR
# Prints the paths of the packages it made.
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
source_dir=$(realpath "$(dirname "$0")/..")
debian=$source_dir/resources/debian

version=$(dpkg-parsechangelog -l "$debian/changelog" -S Version)
# The packaged version is the build's, with a Debian revision.
built=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if [ "${version%-*}" != "$built" ]; then
  echo "build-debs.sh: resources/debian/changelog is at $version, the build at $built; add a changelog entry" >&2
  exit 1
fi
maintainer=$(dpkg-parsechangelog -l "$debian/changelog" -S Maintainer)
arch=$(dpkg --print-architecture)
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-debs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# dpkg-shlibdeps wants to run in a source tree, with each package's files
# in debian/NAME; a control file of one line is all it reads.
mkdir -p "$work/source/debian"
echo 'Source: kelvarin' >"$work/source/debian/control"

shared_libraries() {
  (cd "$work/source" && dpkg-shlibdeps -O "debian/$1"/usr/bin/*) | sed -n 's/^shlibs:Depends=//p'
}

# make_package NAME COMPONENT DEPENDS DESCRIPTION
make_package() {
  local name=$1 component=$2 depends=$3 description=$4
  local root=$work/source/debian/$name
  DESTDIR=$root cmake --install "$build" --prefix /usr --component "$component" >/dev/null
  # As dh_strip does: no symbols, no compiler notes.
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root"/usr/bin/*

  local doc=$root/usr/share/doc/$name
  mkdir -p "$doc"
  # The copyright file carries the license text.
  rm -f "$doc/LICENSE"
  install -m 0644 "$debian/copyright" "$doc/copyright"
  gzip -9n <"$debian/changelog" >"$doc/changelog.Debian.gz"
  find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
  if [ -f "$debian/$name.lintian-overrides" ]; then
    install -D -m 0644 "$debian/$name.lintian-overrides" "$root/usr/share/lintian/overrides/$name"
  fi

  find "$root" -type d -exec chmod 0755 {} +
  find "$root" -type f -exec chmod 0644 {} +
  chmod 0755 "$root"/usr/bin/*

  # A package root is where dpkg-shlibdeps finds a DEBIAN directory.
  mkdir -p "$root/DEBIAN"
  local libraries
  libraries=$(shared_libraries "$name")
  depends=${depends:+$depends, }$libraries

  local script
  for script in postinst prerm postrm; do
    if [ -f "$debian/$name.$script" ]; then install -m 0755 "$debian/$name.$script" "$root/DEBIAN/$script"; fi
  done
  (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
  chmod 0644 "$root/DEBIAN/md5sums"
  cat >"$root/DEBIAN/control" <<EOF
Package: $name
Source: kelvarin
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: admin
Priority: optional
Description: $description
EOF
  chmod 0644 "$root/DEBIAN/control"
  local deb=$out/${name}_${version}_${arch}.deb
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
  echo "$deb"
}

make_package kelvarin-cli cli "" "report changed, missing and new files of two system directories
 Kelvarin keeps a baseline of two watched system directories (the name, size
 and modification time of every plain file) and reports every file that has
 changed, gone missing or is new since.
 .
 This package holds kelvarin-cli, the command-line tool, and a systemd timer
 for a daily check of both directories (installed, not enabled). It needs no
 display."
make_package kelvarin gui "kelvarin-cli (= $version)" "window program to review changes to two system directories
 Kelvarin keeps a baseline of two watched system directories (the name, size
 and modification time of every plain file) and reports every file that has
 changed, gone missing or is new since.
 .
 This package holds the Qt window program, which lists the watched directory
 and its changes, shows the properties of each file, and prints."

#!/usr/bin/env bash
# Installs the Debian packages Kelvarin needs to build, test and run.
# Only what is missing is installed, so a ready machine pays nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  # The locales and time zones the tests render and read dates and times in.
  locales-all tzdata
  poppler-utils
  nlohmann-json3-dev
  # Desktop tests: a real X server with a window manager.
  xvfb openbox xdotool x11-utils
  # The Windows build and its tests under Wine.
  g++-mingw-w64-x86-64-posix googletest wine64
  # Checks of the installed files: desktop entry, man pages, AppStream
  # metainfo, the systemd units (systemd-analyze), and the packages.
  desktop-file-utils groff-base appstream systemd dpkg-dev lintian
  # The Windows installer (wixl).
  wixl
)
for mode in "$@"; do
  case "$mode" in
    --fuzz | --check) packages+=(clang libclang-rt-dev) ;;
    --bench) packages+=(strace git time) ;;
    --package) packages+=(dpkg-dev file lintian) ;;
    *) echo "install-deps.sh: unknown option $mode" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages (${missing[*]}) and neither root nor sudo is available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null

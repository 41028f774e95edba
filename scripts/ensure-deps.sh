#!/usr/bin/env bash
# Makes sure the Debian packages for building the game are installed.
# Usage: scripts/ensure-deps.sh [--test|--fuzz]
#   --test adds what the tests need, --fuzz what the libFuzzer build needs
# BV_EXTRA_PACKAGES adds more package names, space-separated.
# As root the missing packages are installed; any other user is told the command.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config g++
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcli11-dev libspdlog-dev
  libfontconfig-dev fonts-noto-cjk
  # rsvg-convert draws the icons; cpack needs file to find the binaries for dpkg-shlibdeps.
  librsvg2-bin file
)
case "${1:-}" in
  "") ;;
  --test) packages+=(libgtest-dev libgmock-dev clang-format python3
    desktop-file-utils appstream  # validators of the desktop entry and the metainfo
    xvfb) ;;                      # an X server for the test of a real, resized window
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  *) echo "usage: $0 [--test|--fuzz]" >&2; exit 2 ;;
esac
read -ra extra <<<"${BV_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

# One dpkg-query call for all, so the common case (nothing missing) stays fast.
declare -A installed=()
while read -r name status; do
  [[ $status == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for package in "${packages[@]}"; do
  [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

if ((EUID != 0)); then
  echo "sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

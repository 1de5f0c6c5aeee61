#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and bake its content.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libtinyxml2-dev zlib1g-dev libpng-dev
  libcairo2-dev libmp3lame-dev fonts-roboto-unhinted
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
  openjdk-17-jdk-headless
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Stompolis needs these packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what the browser build needs on top of scripts/install-deps.sh: the WebAssembly
# compiler, a browser for the tests, Node.js with npm, and the source-package entries that let
# `apt-get source` fetch the libraries the game links (scripts/web/build-deps.sh builds them).
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(emscripten chromium nodejs dpkg-dev xz-utils python3)
# Node.js from another repository brings its own npm, which Debian's npm package would
# conflict with: Debian's is only wanted when no npm is there at all.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# The source entries mirror the machine's own binary ones, so the sources come from the same
# archive (and the same snapshot) as the installed packages.
source_list=/etc/apt/sources.list.d/stompolis-deb-src.sources
legacy_source_list=/etc/apt/sources.list.d/stompolis-deb-src.list
have_sources() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

if [ ${#missing[@]} -eq 0 ] && have_sources; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "The browser build needs packages or source entries. Run as root:" >&2
  echo "  sudo scripts/web/install-toolchain.sh" >&2
  exit 1
fi

if ! have_sources; then
  echo "Adding deb-src entries for the machine's Debian archives"
  # Deb822 files: every stanza of type deb gets a deb-src twin.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] && [ "$file" != "$source_list" ] || continue
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:[^\n]*bookworm/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
  done > "$source_list"
  [ -s "$source_list" ] || rm -f "$source_list"
  # One-line format (older images).
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*bookworm.*\)$/deb-src \1/p' /etc/apt/sources.list > "$legacy_source_list"
    [ -s "$legacy_source_list" ] || rm -f "$legacy_source_list"
  fi
  if ! have_sources; then
    echo "No Debian bookworm archive found in the apt sources to take source packages from." >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

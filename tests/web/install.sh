#!/usr/bin/env bash
# Installs the browser tests' node packages exactly as the lockfile lists them. No browser
# is downloaded: the tests drive the machine's own Chromium. Quick when they are in place.
set -euo pipefail
cd "$(dirname "$0")"
if [ -f node_modules/.package-lock.json ] && [ node_modules/.package-lock.json -nt package-lock.json ]; then
  exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

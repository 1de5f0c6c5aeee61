# Sourced by the web scripts: where the browser build keeps its own things under build/.
# Emscripten's package ships its library cache read-only and frozen; the build works on a
# copy it may add to (nothing is downloaded: every library comes from build-deps.sh).
STOMPOLIS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WEB_DEPS="$STOMPOLIS_ROOT/build/web-deps"
WEB_PREFIX="$WEB_DEPS/prefix"
export EM_CACHE="$WEB_DEPS/emscripten-cache"
export EM_FROZEN_CACHE=""
EMSCRIPTEN_ROOT="${EMSCRIPTEN_ROOT:-/usr/share/emscripten}"
# Emscripten's JavaScript passes need Debian's node-acorn, which a Node.js from another
# repository does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

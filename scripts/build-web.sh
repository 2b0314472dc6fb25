#!/usr/bin/env bash
# Builds the web page into build-web/page/: index.html, the game's content-hashed fishing.*.js,
# .wasm and .data (content and fonts), the service worker, the manifest and icons, each with
# its brotli and gzip copy. Serve that folder over HTTP (./play --web does) and open it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh --build-only
# emcc's JavaScript tools find their node modules (acorn) there on Debian.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)
# A shared machine: a modest number of compilers at once.
[ "$jobs" -gt 8 ] && jobs=8
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$jobs"

#!/usr/bin/env bash
# Builds the web page into build-web/: index.html, fishing.js, fishing.wasm and fishing.data
# (content and fonts). Serve the folder over HTTP (./play --web does) and open index.html.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh --build-only
# emcc's JavaScript tools find their node modules (acorn) there on Debian.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$jobs"

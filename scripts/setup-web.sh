#!/usr/bin/env bash
# Installs what the web build needs (Debian's Emscripten with its wasm-opt, fonttools to cut the
# fonts down to the glyphs the game writes; node, which comes with Emscripten, makes the brotli
# and gzip copies of the page's files) and,
# unless --build-only, what its
# browser test needs too (Debian's Chromium, npm and the test's playwright-core), only when
# something is missing.
# Usage: scripts/setup-web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

extra=(emscripten binaryen fonttools)
[ "${1:-}" = "--build-only" ] || extra+=(chromium)
# Node comes with Emscripten (it runs emcc's tools); npm may not.
if [ "${1:-}" != "--build-only" ] && ! command -v npm >/dev/null 2>&1; then extra+=(npm); fi
scripts/setup.sh "${extra[@]}"
[ "${1:-}" = "--build-only" ] && exit 0

# The test's npm packages, exactly as locked.
want=$(node -p 'require("./tests/web/package.json").dependencies["playwright-core"]')
have=$(node -p 'try { require("./tests/web/node_modules/playwright-core/package.json").version } catch (e) { "" }')
if [ "$want" != "$have" ]; then
  echo "Installing the browser test's npm packages"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

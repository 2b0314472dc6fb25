#!/usr/bin/env bash
# Builds the web page and runs the browser test (tests/web/web_test.mjs) in headless
# Chromium. ./test runs it after the C++ tests. Screenshots land in build-web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh
scripts/build-web.sh
server=()
if [ -x build/fishing-server ]; then server=(--server build/fishing-server); fi
node tests/web/web_test.mjs --page build-web/page --shots build-web/screenshots "${server[@]}"

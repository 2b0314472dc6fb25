#!/usr/bin/env bash
# ./play --web: builds the web page, starts the game server beside it (the page cannot run
# one itself) and serves the page on 127.0.0.1. Open the address it prints.
# Usage: scripts/play-web.sh [--port N]   (page port, default 8000; the server takes a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
page_port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --port) page_port=$2; shift 2 ;;
    *) echo "play --web: unknown argument $1" >&2; exit 2 ;;
  esac
done

scripts/build-web.sh
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

query=""
server_pid=""
cleanup() { if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT INT TERM
if cmake --build build --target help | grep 'fishing-server' >/dev/null; then
  cmake --build build -j"$jobs" --target fishing-server
  server_port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
  mkdir -p build-web/server
  build/fishing-server --host 127.0.0.1 --port "$server_port" --db sqlite:build-web/server/fishing-server.db &
  server_pid=$!
  query="?server=http://127.0.0.1:$server_port"
  echo "game server on http://127.0.0.1:$server_port (data in build-web/server/)"
else
  echo "no fishing-server in this tree yet: the page plays without a server"
fi
echo "open http://127.0.0.1:$page_port/$query"
node scripts/serve-web.mjs --dir build-web/page --port "$page_port"

// Serves the web build (build-web/ by default) on 127.0.0.1 for a browser on this machine.
// Usage: node scripts/serve-web.mjs [--dir DIR] [--port N]  (port 0 picks a free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".ico": "image/x-icon",
};

// extra(req, res), when given, may answer a request itself and return true (tests use it).
export function startStaticServer(dir, port = 0, extra = null) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      if (extra && (await extra(req, res))) return;
      const url = new URL(req.url, "http://127.0.0.1");
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      // Nothing outside the served folder, whatever the address says.
      if (file !== root && !file.startsWith(root + sep)) {
        res.writeHead(403).end("forbidden");
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      const body = await readFile(file);
      res.writeHead(200, {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
      });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(500).end(String(e));
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let dir = "build-web";
  let port = 8000;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--dir") dir = args[++i];
    else if (args[i] === "--port") port = Number(args[++i]);
    else {
      console.error(`serve-web: unknown argument ${args[i]}`);
      process.exit(2);
    }
  }
  const server = await startStaticServer(dir, port);
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}

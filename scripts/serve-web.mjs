// Serves the web page (build-web/page/ by default) on 127.0.0.1 for a browser on this machine,
// the way a static host should serve it:
// - each file's brotli or gzip copy made at build time (NAME.br, NAME.gz) when the browser
//   accepts it, with Content-Encoding and Vary: Accept-Encoding;
// - content-hashed names (fishing.1a2b3c4d5e6f7a8b.wasm) kept by browsers for a year,
//   everything else (index.html, sw.js, the manifest) asked again each time, with an ETag so
//   an unchanged file comes back as a bodiless 304.
// Usage: node scripts/serve-web.mjs [--dir DIR] [--port N]  (port 0 picks a free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createHash } from "node:crypto";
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
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".ico": "image/x-icon",
};

// fishing.<16 hex digits>.wasm and the like: the name changes whenever the bytes do.
const hashedName = /\.[0-9a-f]{16}\.[a-z0-9]+$/;

// Whether the client takes an encoding ("br", "gzip"), by the Accept-Encoding rules that
// matter here: listed without q=0.
function takes(accepts, encoding) {
  return accepts.split(",").some((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    if (name !== encoding && name !== "*") return false;
    return !params.some((p) => /^\s*q=0(\.0*)?\s*$/.test(p));
  });
}

// The file to send: its brotli copy, else its gzip copy, else itself.
async function pickEncoding(file, accepts) {
  for (const [encoding, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!takes(accepts, encoding)) continue;
    const info = await stat(file + ext).catch(() => null);
    if (info && info.isFile()) return { path: file + ext, encoding };
  }
  return { path: file, encoding: "" };
}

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
      const accepts = String(req.headers["accept-encoding"] || "");
      const sent = await pickEncoding(file, accepts);
      const body = await readFile(sent.path);
      const tag = `"${createHash("sha1").update(body).digest("base64url").slice(0, 22)}${sent.encoding ? "-" + sent.encoding : ""}"`;
      const headers = {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Cache-Control": hashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
        ETag: tag,
        Vary: "Accept-Encoding",
      };
      if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
      const known = String(req.headers["if-none-match"] || "").split(",").map((t) => t.trim().replace(/^W\//, ""));
      if (known.includes(tag)) {
        res.writeHead(304, headers).end();
        return;
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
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
  let dir = "build-web/page";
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

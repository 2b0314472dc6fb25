// Lays the web page out from what the Emscripten link made: every file under a content-hashed
// name (so a host may let browsers keep it for a year), index.html and the service worker
// filled in with those names, the manifest with its icons, and a brotli and a gzip copy of
// each file beside it for a server that sends them as they are (scripts/serve-web.mjs does).
// Prints the sizes: what a first visit downloads, raw and compressed.
//
// Usage: node scripts/web-package.mjs --build build-web --templates src/platform/web/page --out build-web/page
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { basename, extname, join } from "node:path";
import { brotliCompressSync, constants, deflateSync, gzipSync } from "node:zlib";

const opts = { build: "build-web", templates: "src/platform/web/page", out: "" };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, "");
  if (!(key in opts) || process.argv[i + 1] === undefined) {
    console.error(`web-package: unknown or incomplete argument ${process.argv[i]}`);
    process.exit(2);
  }
  opts[key] = process.argv[i + 1];
}
opts.out = opts.out || join(opts.build, "page");

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 16);
// "fishing.js" -> "fishing.1a2b3c4d5e6f7a8b.js": the name changes exactly when the bytes do.
const hashedName = (name, bytes) => {
  const ext = extname(name);
  return `${basename(name, ext)}.${hashOf(bytes)}${ext}`;
};

rmSync(opts.out, { recursive: true, force: true });
mkdirSync(opts.out, { recursive: true });
const written = [];
function put(name, bytes) {
  writeFileSync(join(opts.out, name), bytes);
  written.push(name);
  return name;
}

// ---- the game's files
const files = {};
for (const [key, name] of [["js", "fishing.js"], ["wasm", "fishing.wasm"], ["data", "fishing.data"]]) {
  const bytes = readFileSync(join(opts.build, name));
  files[key] = { name, url: put(hashedName(name, bytes), bytes), size: bytes.length };
}

// ---- icons: a float on the water, drawn here so the page needs no picture files
function crc32(bytes) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < bytes.length; ++n) {
    c = (crc ^ bytes[n]) & 0xff;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function png(width, height, rgba) {
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([len, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 6; // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", ihdr),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
function drawIcon(size) {
  const px = Buffer.alloc(size * size * 4);
  const samples = 3; // per axis, for smooth edges
  const colourAt = (u, v) => {
    // u, v in 0..1 from the top-left. Night sky over the water, a red-topped float with its
    // rings on the surface.
    let c = v < 0.58 ? [16, 36, 58] : [22, 70, 104];
    const ring = Math.hypot((u - 0.5) / 0.36, (v - 0.62) / 0.07);
    if (v >= 0.58 && Math.abs(ring - 1) < 0.08) c = [120, 170, 200];
    const dx = (u - 0.5) / 0.16, dy = (v - 0.45) / 0.26;
    if (dx * dx + dy * dy < 1) c = v < 0.45 ? [222, 52, 44] : [240, 240, 236];
    if (Math.abs(u - 0.5) < 0.018 && v > 0.1 && v < 0.2) c = [240, 240, 236]; // the antenna
    return c;
  };
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; ++sy)
        for (let sx = 0; sx < samples; ++sx) {
          const c = colourAt((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size);
          for (let i = 0; i < 3; ++i) sum[i] += c[i];
        }
      const o = (y * size + x) * 4;
      for (let i = 0; i < 3; ++i) px[o + i] = Math.round(sum[i] / (samples * samples));
      px[o + 3] = 255;
    }
  return png(size, size, px);
}
const icons = [192, 512].map((size) => {
  const bytes = drawIcon(size);
  return { src: put(hashedName(`icon-${size}.png`, bytes), bytes), sizes: `${size}x${size}`, type: "image/png", purpose: "any maskable" };
});

// ---- the manifest, the page and the service worker
const template = (name) => readFileSync(join(opts.templates, name), "utf8");
const manifest = template("manifest.webmanifest").replace('"%ICONS%"', JSON.stringify(icons, null, 2).replace(/\n/g, "\n  "));
JSON.parse(manifest); // a broken template fails the build, not the phone
put("manifest.webmanifest", manifest);
put("index.html", template("index.html").replaceAll("%FILES%", JSON.stringify(files)).replaceAll("%ICON_192%", icons[0].src));
const precache = ["./", "manifest.webmanifest", files.js.url, files.wasm.url, files.data.url, ...icons.map((i) => i.src)];
const version = hashOf(Buffer.from(readFileSync(join(opts.out, "index.html"), "utf8") + precache.join("\n")));
put("sw.js", template("sw.js").replace("%VERSION%", version).replace("%PRECACHE%", JSON.stringify(precache)));

// ---- compressed copies: brotli at its best setting, gzip at 9; kept only when smaller
const sizes = [];
for (const name of [...written]) {
  const raw = readFileSync(join(opts.out, name));
  const row = { name, raw: raw.length, gz: raw.length, br: raw.length };
  if (!name.endsWith(".png")) {
    const gz = gzipSync(raw, { level: 9 });
    const br = brotliCompressSync(raw, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
    });
    if (gz.length < raw.length) writeFileSync(join(opts.out, name + ".gz"), gz), (row.gz = gz.length);
    if (br.length < raw.length) writeFileSync(join(opts.out, name + ".br"), br), (row.br = br.length);
  }
  sizes.push(row);
}

const kb = (n) => `${(n / 1024).toFixed(1)} KiB`.padStart(11);
console.log(`web page in ${opts.out}:`);
console.log(`${"file".padEnd(36)}${"raw".padStart(11)}${"gzip".padStart(11)}${"brotli".padStart(11)}`);
const total = { raw: 0, gz: 0, br: 0 };
for (const r of sizes) {
  console.log(`${r.name.padEnd(36)}${kb(r.raw)}${kb(r.gz)}${kb(r.br)}`);
  if (r.name !== "sw.js") for (const k of ["raw", "gz", "br"]) total[k] += r[k];
}
console.log(`${"first visit (all but sw.js)".padEnd(36)}${kb(total.raw)}${kb(total.gz)}${kb(total.br)}`);
writeFileSync(join(opts.build, "page-sizes.json"), JSON.stringify({ files: sizes, firstVisit: total }, null, 1));

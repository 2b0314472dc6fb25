// The web build in headless Chromium, met as a player meets it on a phone: the page loads,
// the start screen and main menu show, taps open windows, a location loads, two fingers are
// held at once, values survive a reload, HTTP works through the browser, the phone turns in
// a location, notches stay clear, a browser without WebGL2 gets a message, the menu offers
// no Exit that would freeze the page, the first visit's bytes are counted and a second
// visit downloads nothing but the page, the page starts with the network off, and
// screenshots of portrait and landscape screens are saved for a person to look at.
//
// Usage: node tests/web/web_test.mjs [--page build-web] [--server build/fishing-server]
//                                    [--shots build-web/screenshots] [--chromium /usr/bin/chromium]
// Ends with "web: N passed, N failed[, N skipped]"; exit 1 on a failure.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, existsSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { startStaticServer } from "../../scripts/serve-web.mjs";

const opts = { page: "build-web", server: "", shots: "", chromium: process.env.CHROMIUM || "/usr/bin/chromium" };
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
opts.shots = opts.shots || join(opts.page, "screenshots");
mkdirSync(opts.shots, { recursive: true });

// Names of the scenes and widgets the walk-through uses.
const names = {
  startScene: "StartScene",
  menuScene: "MainScene",
  freeFishingButton: "FreeFishingButton", // main menu: opens the free-fishing window
  freeFishingWindow: "FreeFishingWindow", // the window it opens
  locationPlay: "Location_0/StartButton", // the window's play control of the first location
  firstLocation: "WillowPond",           // opened directly when there is no menu to walk through
  joystick: "Joystick",                  // location: the movement stick
  reel: "ReelHandle",                    // location: the reel handle (shown once a cast lands)
  castButton: "ThrowButton",             // location: shown over the water a finger aims at
  ratePromptLater: "LaterButton",        // main menu: puts off the rating prompt
  exitButton: "ExitButton",              // main menu: the way out, where the game can close itself
  // Location controls whose size a turn of the phone must keep.
  hud: ["JoystickArea", "PauseButton", "FishNetButton", "ReelHandle"],
};

const results = [];
async function step(name, fn) {
  const started = Date.now();
  try {
    const r = await fn();
    if (r && r.skip) {
      results.push({ name, state: "skipped" });
      console.log(`SKIP ${name}: ${r.skip}`);
    } else {
      results.push({ name, state: "passed" });
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    }
  } catch (e) {
    results.push({ name, state: "failed" });
    console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
  }
}
function check(cond, text) {
  if (!cond) throw new Error(text);
}
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer().listen(0, "127.0.0.1", () => {
      const p = s.address().port;
      s.close(() => ok(p));
    });
    s.on("error", fail);
  });
}

// Bytes a page server sent, request by request (bodies as sent: compressed when they were).
function trafficCounter() {
  const t = { list: [], total: () => t.list.reduce((n, r) => n + r.bytes, 0), reset: () => (t.list = []) };
  t.hook = (req, res) => {
    let n = 0, encoding = "";
    const write = res.write.bind(res), end = res.end.bind(res), head = res.writeHead.bind(res);
    res.writeHead = (status, headers, ...rest) => {
      if (headers && typeof headers === "object") encoding = headers["Content-Encoding"] || "";
      return head(status, headers, ...rest);
    };
    res.write = (chunk, ...rest) => {
      if (chunk && typeof chunk !== "function") n += Buffer.byteLength(chunk);
      return write(chunk, ...rest);
    };
    res.end = (chunk, ...rest) => {
      if (chunk && typeof chunk !== "function") n += Buffer.byteLength(chunk);
      t.list.push({ path: new URL(req.url, "http://x").pathname, status: res.statusCode, bytes: n, encoding });
      return end(chunk, ...rest);
    };
    return false;
  };
  return t;
}
const mb = (n) => `${(n / 1e6).toFixed(3)} MB`;

// ---- the page's own server, with a few addresses the HTTP checks use
const pageServer = await startStaticServer(opts.page, 0, async (req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  if (url.pathname === "/echo") {
    let body = "";
    for await (const chunk of req) body += chunk;
    res.writeHead(200, { "Content-Type": "text/plain" });
    res.end(`${req.method} ${req.headers["x-player-token"] || "-"} ${req.headers["content-type"] || "-"} ${body}`);
    return true;
  }
  if (url.pathname === "/missing-thing") {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("no such thing");
    return true;
  }
  if (url.pathname === "/never") return true; // never answers: the game's time-out must
  return false;
});
const pageUrl = `http://127.0.0.1:${pageServer.address().port}/`;

// ---- the game server beside it, when this tree builds one
let gameServer = null;
let serverUrl = "";
let serverData = "";
if (opts.server && existsSync(opts.server)) {
  const port = await freePort();
  serverData = mkdtempSync(join(tmpdir(), "fishing-web-test-"));
  gameServer = spawn(resolve(opts.server), ["--host", "127.0.0.1", "--port", String(port), "--db", `sqlite:${join(serverData, "s.db")}`], {
    stdio: ["ignore", "inherit", "inherit"],
  });
  serverUrl = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 50; ++i) {
    if (await fetch(serverUrl + "/").then(() => true, () => false)) break;
    await sleep(100);
  }
}
const query = serverUrl ? `?server=${encodeURIComponent(serverUrl)}` : "";

const browser = await chromium.launch({
  executablePath: opts.chromium,
  // Root in a container has no sandbox; SwiftShader draws WebGL2 without a GPU.
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
});

const pageErrors = [];
// What the game itself writes to the console (its debug log, through the page's print
// functions), as opposed to the browser's own notes.
const gameConsole = [];
async function openPhone(viewport, deviceScaleFactor, extra = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch: true, isMobile: deviceScaleFactor > 1, ...extra });
  const page = await context.newPage();
  page.on("pageerror", (e) => pageErrors.push(e.message));
  page.on("console", (m) => {
    // Failed loads are the HTTP checks' own (and the offline steps').
    if (m.type() === "error" && !/^Failed to load resource/.test(m.text())) pageErrors.push(m.text());
    const from = (m.location() && m.location().url) || "";
    if (/fishing\.[0-9a-f]{16}\.js/.test(from) && m.type() !== "error") gameConsole.push(`${m.type()}: ${m.text()}`);
  });
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}
const probe = (page, command) => page.evaluate((c) => Module.ccall("fishing_probe", "string", ["string"], [c]), command);
const state = async (page) => JSON.parse(await probe(page, "state"));
async function waitFor(page, what, test, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page).catch(() => null);
    if (last && (await test(last))) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}
async function loadGame(page, extraQuery = "") {
  await page.goto(pageUrl + query + extraQuery);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true, null, { timeout: 60000 });
  return waitFor(page, "the first frames", (s) => s.frames > 2);
}
// A widget's rectangle in CSS pixels (x, y from the top-left), or null when it is not shown.
async function widget(page, name) {
  const t = await probe(page, `widget ${name}`);
  if (!t) return null;
  const [x, y, w, h] = t.split(" ").map(Number);
  return { x, y, w, h, cx: x + w / 2, cy: y + h / 2 };
}
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
}
async function tap(cdp, x, y) {
  await touch(cdp, "touchStart", [{ x, y }]);
  await sleep(60);
  await touch(cdp, "touchEnd", []);
}
async function shot(page, name) {
  const path = join(opts.shots, `${name}.png`);
  await page.screenshot({ path });
  return path;
}
async function hasScene(page, name) {
  return (await probe(page, "scenes")).split("\n").includes(name);
}
// Every widget a finger could use now: [{name, x, y, w, h}] in CSS pixels.
async function interactive(page) {
  return (await probe(page, "interactive"))
    .split("\n")
    .filter(Boolean)
    .map((line) => {
      const parts = line.split(" ");
      const [x, y, w, h] = parts.slice(-4).map(Number);
      return { name: parts.slice(0, -4).join(" "), x, y, w, h };
    });
}
// Insets as a notched phone reports them (CSS pixels), through the browser's own emulation
// where it has it, else by setting what the page reads env(safe-area-inset-*) from.
async function emulateInsets(phone, insets) {
  const { page, cdp } = phone;
  try {
    const i = { top: insets.top, topMax: insets.top, left: insets.left, leftMax: insets.left, bottom: insets.bottom,
                bottomMax: insets.bottom, right: insets.right, rightMax: insets.right };
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: i });
    phone.insetsBy = "the browser's safe-area emulation";
  } catch (e) {
    await page.addStyleTag({ content: `#safe-area { padding: ${insets.top}px ${insets.right}px ${insets.bottom}px ${insets.left}px !important; }` });
    phone.insetsBy = "the page's inset element";
  }
  await page.evaluate(() => fishingPage.measureSafeArea());
}
// The widgets in an inset band once the screen has settled (panels slide for a moment after
// a turn): polled for a while, the last look returned.
async function settledIntoInsets(page, size, insets, timeout = 10000) {
  const end = Date.now() + timeout;
  let bad = [];
  do {
    bad = intoInsets(await interactive(page), size, insets);
    if (bad.length === 0) return bad;
    await sleep(250);
  } while (Date.now() < end);
  return bad;
}
// Widgets that reach into an inset band of a screen of size (w, h).
function intoInsets(widgets, size, insets) {
  const e = 0.5;
  return widgets.filter((r) => r.w > 0 && r.h > 0 && r.x + r.w > 0 && r.y + r.h > 0 && r.x < size.width && r.y < size.height)
    .filter((r) => r.x < insets.left - e || r.y < insets.top - e || r.x + r.w > size.width - insets.right + e ||
                   r.y + r.h > size.height - insets.bottom + e);
}

// ---------------------------------------------------------------- portrait phone
const phone = await openPhone({ width: 390, height: 844 }, 3);
const { page, cdp } = phone;

await step("the start screen appears on a portrait phone and the canvas fills it", async () => {
  const s = await loadGame(page);
  check(s.scene === names.startScene, `first scene ${s.scene}`);
  // 390 x 844 CSS pixels at the phone's ratio of 3: the interface is drawn at all of it.
  check(s.width === 1170 && s.height === 2532 && s.pixelRatio === 3, `drawing size ${s.width}x${s.height} @${s.pixelRatio}`);
  check(s.renderRatio === 3, `the world starts at ratio ${s.renderRatio}, not the device's 3`);
  check(serverUrl === "" || s.server === serverUrl, `server ${s.server}, wanted ${serverUrl}`);
  await shot(page, "start-portrait");
});

await step("turning the phone follows with the canvas", async () => {
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, "a landscape canvas", (s) => s.width === 2532 && s.height === 1170);
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFor(page, "a portrait canvas again", (s) => s.width === 1170 && s.height === 2532);
});

await step("two fingers are held at once as two pointers", async () => {
  await touch(cdp, "touchStart", [{ x: 60, y: 700, id: 5 }]);
  await touch(cdp, "touchStart", [{ x: 60, y: 700, id: 5 }, { x: 330, y: 700, id: 9 }]);
  await touch(cdp, "touchMove", [{ x: 90, y: 680, id: 5 }, { x: 330, y: 700, id: 9 }]);
  await waitFor(page, "two held pointers", (s) => s.touches === 2 && s.held === 2, 5000);
  await touch(cdp, "touchEnd", [{ x: 330, y: 700, id: 9 }]);
  await waitFor(page, "one held pointer", (s) => s.touches === 1 && s.held === 1, 5000);
  await touch(cdp, "touchEnd", []);
  await waitFor(page, "no held pointer", (s) => s.touches === 0 && s.held === 0, 5000);
});

await step("a touch starts the sound the browser held back", async () => {
  const audio = () => page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state).join(","));
  check((await state(page)).audio === "openal", "no OpenAL mixer");
  // As a phone's browser holds it before the first touch (or after a call).
  await page.evaluate(() => Promise.all(Object.values(AL.contexts).map((c) => c.audioCtx.suspend())));
  check((await audio()) === "suspended", `before: ${await audio()}`);
  await tap(cdp, 200, 400);
  await sleep(300);
  check((await audio()) === "running", `after the touch: ${await audio()}`);
});

await step("HTTP goes through the browser: answers, errors and time-outs", async () => {
  const send = async (method, timeout, path, body = "") =>
    probe(page, `http ${method} ${timeout} ${pageUrl.replace(/\/$/, "")}${path}${body ? " " + body : ""}`);
  const ids = {
    get: await send("GET", 10, "/echo"),
    post: await send("POST", 10, "/echo", "name=Jan+K&w=1.5"),
    missing: await send("GET", 10, "/missing-thing"),
    slow: await send("GET", 1, "/never"),
    refused: await probe(page, `http GET 10 http://127.0.0.1:${await freePort()}/nothing-listens`),
  };
  const replies = {};
  const end = Date.now() + 15000;
  while (Date.now() < end && Object.keys(replies).length < Object.keys(ids).length) {
    for (const [k, id] of Object.entries(ids)) if (!replies[k]) replies[k] = await probe(page, `httpreply ${id}`);
    for (const k of Object.keys(replies)) if (!replies[k]) delete replies[k];
    await sleep(100);
  }
  check(replies.get === "200 0 GET probe - ", `GET: ${replies.get}`);
  check(replies.post === "200 0 POST probe application/x-www-form-urlencoded name=Jan+K&w=1.5", `POST: ${replies.post}`);
  check(replies.missing === "404 0 no such thing", `404: ${replies.missing}`);
  check(replies.slow === "0 1 ", `time-out: ${replies.slow}`);
  check(replies.refused && replies.refused.startsWith("0 0"), `refused: ${replies.refused}`);
});

await step("the game server beside the page answers it across origins", async () => {
  if (!serverUrl) return { skip: "no fishing-server in this build" };
  // A form POST with the player's token header needs the server's CORS answers, preflight too.
  const post = await probe(page, `http POST 10 ${serverUrl}/ method=noSuchMethod`);
  const get = await probe(page, `http GET 10 ${serverUrl}/api_v3/cross_api.php?method=loadConfig`);
  let p = "", g = "";
  for (let i = 0; i < 100 && (!p || !g); ++i) {
    p = p || (await probe(page, `httpreply ${post}`));
    g = g || (await probe(page, `httpreply ${get}`));
    await sleep(100);
  }
  check(/^[1-5]\d\d 0 /.test(p), `POST: ${p}`);
  check(/^200 0 ./.test(g), `GET: ${g}`);
});

await step("stored values of every type survive a reload", async () => {
  // As the store writes them: bytes outside printable ASCII escaped, so any text reads back.
  const values = {
    web_test_text: "s:za%C5%BC%C3%B3%C5%82%C4%87 1.5%25 a%09b",
    web_test_int: "i:-2147483648",
    web_test_float: "f:0.100000001",
  };
  for (const [k, v] of Object.entries(values)) check((await probe(page, `setpref ${k} ${v}`)) === "ok", `set ${k}`);
  for (const [k, v] of Object.entries(values)) {
    const raw = await page.evaluate((key) => localStorage.getItem("fishing." + key), k);
    check(raw === v, `${k} stored as ${raw}`);
  }
  await loadGame(page);
  for (const [k, v] of Object.entries(values)) {
    const back = await probe(page, `pref ${k}`);
    check(back === v, `${k} read back as ${back}`);
  }
  // An entry that does not read as a value does not stop the game: it is moved aside, kept
  // for a look, and reported once (the menu step below taps the notice away).
  await page.evaluate(() => localStorage.setItem("fishing.web_test_junk", "not ours"));
  await loadGame(page);
  check((await probe(page, "pref web_test_junk")) === "", "junk entry was read");
  check((await page.evaluate(() => localStorage.getItem("fishing.web_test_junk"))) === null, "junk entry stayed among the game's keys");
  check((await page.evaluate(() => localStorage.getItem("fishing-damaged.web_test_junk"))) === "not ours", "junk entry was not kept aside");
});

let menuReached = false;
await step("the main menu follows the start screen", async () => {
  if (!(await hasScene(page, names.menuScene))) return { skip: `no "${names.menuScene}" scene in this build yet` };
  await waitFor(page, "the main menu", (s) => s.scene === names.menuScene, 20000);
  await sleep(500);
  // The entry the game did not write (above) is reported as a damaged save: the player reads
  // the notice and taps it away.
  const notice = await widget(page, "SaveNoticePanel");
  if (notice) {
    await shot(page, "save-notice-portrait");
    await tap(cdp, notice.cx, notice.cy);
    await waitFor(page, "the notice to go", async () => (await widget(page, "SaveNoticePanel")) === null, 10000);
  }
  // The reloads above make this the page's third launch, when the game asks for a rating:
  // put it off as a player would, so the menu underneath takes the taps.
  const later = await widget(page, names.ratePromptLater);
  if (later) {
    await shot(page, "rate-prompt-portrait");
    await tap(cdp, later.cx, later.cy);
    await waitFor(page, "the rating prompt to go", async () => (await widget(page, names.ratePromptLater)) === null, 5000);
    await sleep(500);
  }
  await shot(page, "menu-portrait");
  menuReached = true;
});

await step("the game server signs the new player up and the card changes the name", async () => {
  if (!menuReached) return { skip: "no main menu" };
  if (!serverUrl) return { skip: "no fishing-server in this build" };
  const signedUp = async () => /^i:\d+$/.test(await probe(page, "pref PLAYER_ID"));
  await waitFor(page, "a player id from the server", signedUp, 15000);
  check((await probe(page, "pref PLAYER_TOKEN")) === "", "the account's secret is shown to the page's probe");
  const pencil = await widget(page, "Canvas/PlayerPanel/NameButton");
  check(pencil, "no name button on the player card");
  await tap(cdp, pencil.cx, pencil.cy);
  await waitFor(page, "the name window", async () => (await widget(page, "ChangeNameCanvas/ChangeName/Box/OK")) !== null, 15000);
  for (let i = 0; i < 24; ++i) await page.keyboard.press("Backspace");
  await page.keyboard.type("Web Angler");
  await shot(page, "change-name-portrait");
  const ok = await widget(page, "ChangeNameCanvas/ChangeName/Box/OK");
  await tap(cdp, ok.cx, ok.cy);
  await waitFor(page, "the new name", async () => (await probe(page, "pref NAME")) === "s:Web Angler", 10000);
  check((await probe(page, "pref isChangeName")) === "i:1", "the chosen name is not marked as the player's own");
  check((await widget(page, "ChangeNameCanvas/ChangeName/Box/OK")) === null, "the name window is still open");
});

await step("a tap on the name field opens the phone's keyboard, and what is typed there names the player", async () => {
  if (!menuReached) return { skip: "no main menu" };
  if (!serverUrl) return { skip: "no fishing-server in this build" };
  const box = "ChangeNameCanvas/ChangeName/Box";
  const cardName = "Canvas/PlayerPanel/Name";
  const focused = () => page.evaluate(() => (document.activeElement || {}).id === "fishing-keyboard");
  const editing = async () => (await widget(page, `${box}/NameField/Focus`)) !== null;
  // Counts the keyboard input's focusing that happens inside a touch end: the only focusing
  // after which iOS shows its keyboard.
  check(await page.evaluate(() => {
    const kb = document.getElementById("fishing-keyboard");
    if (!kb) return false;
    const t = (window.webTestKeyboard = { focuses: 0, inTouchEnd: 0, before: 0 });
    kb.addEventListener("focus", () => ++t.focuses);
    document.addEventListener("touchend", () => (t.before = t.focuses), true);
    document.addEventListener("touchend", () => (t.inTouchEnd += t.focuses > t.before ? 1 : 0), false);
    return true;
  }), "the page has no keyboard input");
  const inTouchEnd = () => page.evaluate(() => window.webTestKeyboard.inTouchEnd);
  const pencil = await widget(page, "Canvas/PlayerPanel/NameButton");
  await tap(cdp, pencil.cx, pencil.cy);
  await waitFor(page, "the name window", async () => (await widget(page, `${box}/OK`)) !== null, 15000);
  await waitFor(page, "the field taking the focus as the window opens", editing, 5000);
  // Enter ends the edit, as on a desk, and the keyboard goes with it.
  await page.keyboard.press("Enter");
  await waitFor(page, "the edit ended by Enter", async () => !(await editing()) && !(await focused()), 5000);

  const field = await widget(page, `${box}/NameField`);
  const tapsBefore = await inTouchEnd();
  await tap(cdp, field.cx, field.cy);
  check(await focused(), "the keyboard input does not have the focus after the tap");
  check((await inTouchEnd()) === tapsBefore + 1, "the keyboard input was not focused inside the touch's own handler");
  await waitFor(page, "the field editing after the tap", editing, 5000);
  await sleep(200);
  check(await focused(), "the keyboard input let the focus go though the field took the tap");
  check((await page.evaluate(() => document.activeElement.value)) === "Web Angler", "the keyboard did not open with the name");

  for (let i = 0; i < 12; ++i) await page.keyboard.press("Backspace");
  // Typed past the field's limit of 20 characters: the field keeps 20, and so does the
  // keyboard, whose next deletions work on what is shown.
  const typed = () => probe(page, `text ${box}/NameField/Text`);
  const keyboardHolds = () => page.evaluate(() => document.activeElement.value);
  // The field reaches its limit before the last letters are in: wait for both to agree.
  const expectTyped = async (want) => {
    const both = async () => (await typed()) === want && (await keyboardHolds()) === want;
    await waitFor(page, `"${want}" in the field and the keyboard`, both, 5000).catch(async (e) => {
      throw new Error(`${e.message}; the field shows "${await typed()}", the keyboard holds "${await keyboardHolds()}"`);
    });
  };
  await page.keyboard.type("Łowca Ryb z Mazur nad Wisłą");
  await expectTyped("Łowca Ryb z Mazur na");
  for (let i = 0; i < 3; ++i) await page.keyboard.press("Backspace");
  await expectTyped("Łowca Ryb z Mazur");
  await shot(page, "change-name-keyboard-portrait");

  // A second tap on the field while its keyboard is up changes nothing.
  await tap(cdp, field.cx, field.cy);
  await sleep(200);
  check(await focused(), "a second tap on the field lost the keyboard");
  const ok = await widget(page, `${box}/OK`);
  await tap(cdp, ok.cx, ok.cy);
  await waitFor(page, "the new name on the card", async () => (await probe(page, `text ${cardName}`)) === "Łowca Ryb z Mazur", 10000);
  check((await widget(page, `${box}/OK`)) === null, "the name window is still open");
  check(!(await focused()), "the keyboard stayed open after the window closed");
});

let locationReached = false;
await step("a tap on free fishing opens its window and a location loads", async () => {
  if (!menuReached) return { skip: "no main menu" };
  const button = await widget(page, names.freeFishingButton);
  check(button, `no ${names.freeFishingButton} on the menu; its buttons: ${(await probe(page, "buttons")).split("\n").join(" ")}`);
  await tap(cdp, button.cx, button.cy);
  await waitFor(page, "the free-fishing window", async () => (await widget(page, names.freeFishingWindow)) !== null, 15000);
  await shot(page, "free-fishing-portrait");
  const play = await widget(page, names.locationPlay);
  check(play, `no ${names.locationPlay} in the window; buttons: ${(await probe(page, "buttons")).split("\n").join(" ")}`);
  await tap(cdp, play.cx, play.cy);
  await waitFor(page, "a location", (s) => s.scene !== names.menuScene && s.scene !== names.startScene, 60000);
  locationReached = true;
});

await step("a location loads and shows its controls", async () => {
  if (!locationReached) {
    // Without a menu to walk through, the location is opened by its address.
    if (!(await hasScene(page, names.firstLocation))) return { skip: `no "${names.firstLocation}" scene` };
    await loadGame(page, `${query ? "&" : "?"}scene=${names.firstLocation}`);
  }
  const s = await waitFor(page, "the location's controls", async () => (await probe(page, "controls")) !== "", 30000);
  check(s.scene !== names.startScene && s.scene !== names.menuScene, `scene ${s.scene}`);
  await sleep(1000);
  await shot(page, "location-portrait");
  locationReached = true;
});

await step("a touch on the water and the cast button cast the line", async () => {
  if (!locationReached) return { skip: "no location" };
  const { width, height } = page.viewportSize();
  // Aim a little nearer each time the touch is not on water within reach.
  for (let aim = 0.5; aim > 0.25; aim -= 0.02) {
    const at = { x: width / 2, y: height * (1 - aim), id: 3 };
    await touch(cdp, "touchStart", [at]);
    await sleep(250);
    const cast = await widget(page, names.castButton);
    await touch(cdp, "touchEnd", []);
    if (!cast) continue;
    await sleep(150);
    const button = (await widget(page, names.castButton)) || cast;
    await tap(cdp, button.cx, button.cy);
    // The reel controls come once the float lands.
    await waitFor(page, "the reel controls", async () => JSON.parse((await probe(page, "controls")) || "{}").reelShown, 15000);
    await sleep(300);
    await shot(page, "location-cast-portrait");
    return;
  }
  throw new Error("no touch on the water brought the cast button");
});

await step("one finger on the joystick and one on the reel at the same time", async () => {
  if (!locationReached) return { skip: "no location" };
  const stick = await widget(page, names.joystick);
  const reel = await widget(page, names.reel);
  check(stick && reel, `joystick ${JSON.stringify(stick)}, reel ${JSON.stringify(reel)}`);
  const controls = async () => JSON.parse(await probe(page, "controls"));
  const a = { x: stick.cx, y: stick.cy, id: 1 };
  const r = Math.min(reel.w, reel.h) * 0.35;
  const b = { x: reel.cx + r, y: reel.cy, id: 2 };
  await touch(cdp, "touchStart", [a]);
  await touch(cdp, "touchStart", [a, b]);
  // The stick is pushed to the right and held there while the other finger circles the reel.
  for (let i = 1; i <= 12; ++i) {
    const angle = (i / 12) * Math.PI * 1.5;
    await touch(cdp, "touchMove", [
      { ...a, x: a.x + stick.w * 0.8, y: a.y },
      { ...b, x: reel.cx + Math.cos(angle) * r, y: reel.cy + Math.sin(angle) * r },
    ]);
    await sleep(60);
  }
  await waitFor(page, "both fingers held", (s) => s.touches === 2 && s.held === 2, 5000);
  const c = await controls();
  check(c.joystickHeld && c.axisX > 0.3, `joystick ${JSON.stringify(c)}`);
  // The turned handle shows the winding; winding may also bring a near float home, which hides
  // the reel controls under the finger before this look.
  check((c.reelHeld || !c.reelShown) && Math.abs(c.reelAngle) > 30, `reel ${JSON.stringify(c)}`);
  await shot(page, "location-two-fingers-portrait");
  await touch(cdp, "touchEnd", []);
  await waitFor(page, "both fingers lifted", (s) => s.touches === 0 && s.held === 0, 5000);
  const after = await controls();
  // Winding may bring the float home, which hides the reel controls under the finger.
  check(!after.joystickHeld && (!after.reelShown || !after.reelHeld), `after lifting ${JSON.stringify(after)}`);
});

await step("the world's resolution follows the frame rate, never below one pixel per CSS pixel", async () => {
  if (!locationReached) return { skip: "no location" };
  // A slow phone: every animation frame of the page also costs 60 ms of other work.
  await page.evaluate(() => {
    window.webTestSlow = true;
    const hog = () => {
      const end = performance.now() + 60;
      while (performance.now() < end);
      if (window.webTestSlow) requestAnimationFrame(hog);
    };
    requestAnimationFrame(hog);
  });
  const low = await waitFor(page, "the lowest render ratio", (st) => st.renderRatio === 1, 60000);
  check(Math.abs(low.sceneScale - 1 / 3) < 1e-3, `scene scale ${low.sceneScale} at ratio 1`);
  // The interface keeps the full drawing size; only the world is drawn smaller.
  check(low.width === 1170 && low.height === 2532, `the interface's drawing size changed to ${low.width}x${low.height}`);
  await sleep(3000);
  check((await state(page)).renderRatio === 1, "the ratio went below 1 or climbed while slow");
  await shot(page, "location-lowest-resolution-portrait");
  await page.evaluate(() => (window.webTestSlow = false));
  // Without the extra work it climbs back once frames are fast (under 25 ms): whether they are
  // depends on how fast software WebGL is on this machine, so it is measured first.
  await sleep(1000);
  const frameMs = await page.evaluate(() => new Promise((ok) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (times.length < 31) requestAnimationFrame(tick);
      else ok(times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b)[15]);
    };
    requestAnimationFrame(tick);
  }));
  if (frameMs >= 25) {
    check((await state(page)).renderRatio === 1, "the ratio climbed while frames are slow");
    console.log(`     frames take ${frameMs.toFixed(0)} ms at ratio 1 here: no climb expected`);
    return;
  }
  const back = await waitFor(page, "a higher ratio again", (st) => st.renderRatio >= 2, 60000);
  check(back.renderRatio <= 3 && Math.abs(back.sceneScale - back.renderRatio / 3) < 1e-3, `ratio ${back.renderRatio}, scale ${back.sceneScale}`);
});

const hudSizes = async (p) => {
  const out = {};
  for (const n of names.hud) {
    const w = await widget(p, n);
    if (w && w.w > 0) out[n] = w;
  }
  return out;
};
await step("a location opened in landscape and turned to portrait sizes its controls as one opened in portrait", async () => {
  if (!locationReached) return { skip: "no location" };
  // The reference is a location just opened in portrait: the steps before left a line out,
  // which shows controls an idle angler does not have.
  await loadGame(page, `${query ? "&" : "?"}scene=${names.firstLocation}`);
  await waitFor(page, "the location's controls", async () => (await probe(page, "controls")) !== "", 30000);
  await sleep(800);
  const portrait = await hudSizes(page);
  check(portrait.JoystickArea && portrait.PauseButton, `portrait controls ${JSON.stringify(portrait)}`);
  await page.setViewportSize({ width: 844, height: 390 });
  await loadGame(page, `${query ? "&" : "?"}scene=${names.firstLocation}`);
  await waitFor(page, "the location's controls", async () => (await probe(page, "controls")) !== "", 30000);
  await sleep(800);
  await shot(page, "location-phone-landscape");
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFor(page, "a portrait canvas", (st) => st.width === 1170 && st.height === 2532);
  await sleep(800);
  const turned = await hudSizes(page);
  await shot(page, "location-turned-to-portrait");
  const report = [];
  for (const [n, r] of Object.entries(portrait)) {
    const t = turned[n];
    check(t, `${n} is gone after the turn`);
    const ratio = Math.sqrt((t.w * t.h) / (r.w * r.h));
    report.push(`${n} ${ratio.toFixed(2)}`);
    check(ratio > 0.85 && ratio < 1.15, `${n}: ${t.w.toFixed(0)}x${t.h.toFixed(0)} after the turn, ${r.w.toFixed(0)}x${r.h.toFixed(0)} opened in portrait (${report.join(", ")})`);
    check(t.x >= 0 && t.y >= 0 && t.x + t.w <= 390 + 0.5 && t.y + t.h <= 844 + 0.5, `${n} is off the screen: ${JSON.stringify(t)}`);
  }
  // The stick's rest point moved with it: a push from its new centre moves it, a release rests it.
  const stick = await widget(page, names.joystick);
  const a = { x: stick.cx, y: stick.cy, id: 4 };
  const controls = async () => JSON.parse(await probe(page, "controls"));
  await touch(cdp, "touchStart", [a]);
  for (let i = 1; i <= 4; ++i) {
    await touch(cdp, "touchMove", [{ ...a, x: a.x + (stick.w * 0.8 * i) / 4 }]);
    await sleep(40);
  }
  // Frames come slowly on software WebGL: wait for the game to have taken the touches.
  await waitFor(page, "the push", async () => (await controls()).joystickHeld, 10000).catch(() => null);
  await sleep(300);
  const pushed = await controls();
  await touch(cdp, "touchEnd", []);
  await waitFor(page, "the release", async () => !(await controls()).joystickHeld, 10000).catch(() => null);
  await sleep(300);
  const rest = await controls();
  const back = await widget(page, names.joystick);
  check(pushed.joystickHeld && pushed.axisX > 0.3 && Math.abs(pushed.axisY) < 0.3, `pushed right: ${JSON.stringify(pushed)}`);
  check(!rest.joystickHeld && rest.axisX === 0 && Math.abs(back.cx - stick.cx) < 2 && Math.abs(back.cy - stick.cy) < 2,
        `after the release: ${JSON.stringify(rest)}, knob at ${back.cx},${back.cy}, rest ${stick.cx},${stick.cy}`);
});

// A notched phone: the status bar and the home bar in portrait, the notch at either side in landscape.
const notchPortrait = { top: 47, right: 0, bottom: 34, left: 0 };
const notchLandscape = { top: 0, right: 47, bottom: 21, left: 47 };
await step("with a notch's insets no control of a location lies under the notch, in portrait and landscape", async () => {
  if (!locationReached) return { skip: "no location" };
  await emulateInsets(phone, notchPortrait);
  await waitFor(page, "the safe area", (st) => st.safe[3] < 2532 - 200, 5000);
  await sleep(500);
  let bad = await settledIntoInsets(page, { width: 390, height: 844 }, notchPortrait);
  await shot(page, "location-notch-portrait");
  check(bad.length === 0, `under the insets (${phone.insetsBy}): ${JSON.stringify(bad)}`);
  check((await widget(page, "PauseButton")).y >= notchPortrait.top, "the pause button is under the status bar");
  await emulateInsets(phone, notchLandscape);
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, "a landscape canvas", (st) => st.width === 2532 && st.height === 1170);
  await sleep(800);
  bad = await settledIntoInsets(page, { width: 844, height: 390 }, notchLandscape);
  await shot(page, "location-notch-landscape");
  check(bad.length === 0, `under the insets (${phone.insetsBy}): ${JSON.stringify(bad)}`);
  for (const n of ["PauseButton", "FishNetButton"]) {
    const w = await widget(page, n);
    check(w && w.x >= notchLandscape.left && w.x + w.w <= 844 - notchLandscape.right, `${n} under the notch: ${JSON.stringify(w)}`);
  }
});

await step("with a notch's insets the main menu keeps its buttons clear of it", async () => {
  if (!(await hasScene(page, names.menuScene))) return { skip: "no main menu" };
  await page.setViewportSize({ width: 844, height: 390 });
  await loadGame(page);
  await emulateInsets(phone, notchLandscape);
  await waitFor(page, "the main menu", (st) => st.scene === names.menuScene, 20000);
  await sleep(800);
  const later = await widget(page, names.ratePromptLater);
  if (later) {
    await tap(cdp, later.cx, later.cy);
    await sleep(500);
  }
  const bad = await settledIntoInsets(page, { width: 844, height: 390 }, notchLandscape);
  await shot(page, "menu-notch-landscape");
  check(bad.length === 0, `under the insets: ${JSON.stringify(bad)}`);
});

// One page at a time from here: software WebGL shares this machine's cores.
await phone.context.close();

// ---------------------------------------------------------------- landscape
const wide = await openPhone({ width: 1280, height: 720 }, 1);
await step("the start screen in a 1280x720 landscape window", async () => {
  const s = await loadGame(wide.page);
  check(s.width === 1280 && s.height === 720, `drawing size ${s.width}x${s.height}`);
  await shot(wide.page, "start-landscape");
});
await step("the main menu in a 1280x720 landscape window", async () => {
  if (!(await hasScene(wide.page, names.menuScene))) return { skip: "no main menu to show" };
  await waitFor(wide.page, "the main menu", (s) => s.scene === names.menuScene, 20000);
  await sleep(500);
  await shot(wide.page, "menu-landscape");
});
await step("the main menu offers no Exit a page cannot do, and a request to quit starts over at the start screen", async () => {
  if (!(await hasScene(wide.page, names.menuScene))) return { skip: "no main menu" };
  check((await widget(wide.page, names.exitButton)) === null, "the menu shows an Exit button");
  const before = await state(wide.page);
  check((await probe(wide.page, "quit")) === "ok", "the probe could not ask to quit");
  await waitFor(wide.page, "the start screen again", (st) => st.scene === names.startScene, 5000);
  await shot(wide.page, "quit-back-to-start-landscape");
  const menu = await waitFor(wide.page, "the main menu again", (st) => st.scene === names.menuScene, 20000);
  check(menu.frames > before.frames && menu.restarts === before.restarts + 1, `frames ${before.frames} -> ${menu.frames}, restarts ${menu.restarts}`);
  await sleep(500);
  // Still answering touches: the free-fishing window opens.
  const later = await widget(wide.page, names.ratePromptLater);
  if (later) await tap(wide.cdp, later.cx, later.cy), await sleep(500);
  const button = await widget(wide.page, names.freeFishingButton);
  check(button, "no free-fishing button after the restart");
  await tap(wide.cdp, button.cx, button.cy);
  await waitFor(wide.page, "the free-fishing window", async () => (await widget(wide.page, names.freeFishingWindow)) !== null, 5000);
  const later2 = await state(wide.page);
  await waitFor(wide.page, "more frames", (st) => st.frames > later2.frames + 2, 10000);
  await shot(wide.page, "menu-after-quit-landscape");
});
await step("a location in a 1280x720 landscape window", async () => {
  if (!(await hasScene(wide.page, names.firstLocation))) return { skip: `no "${names.firstLocation}" scene` };
  await loadGame(wide.page, `${query ? "&" : "?"}scene=${names.firstLocation}`);
  await waitFor(wide.page, "the location's controls", async () => (await probe(wide.page, "controls")) !== "", 30000);
  await sleep(1000);
  await shot(wide.page, "location-landscape");
});

await wide.context.close();

// ---------------------------------------------------------------- without WebGL2
await step("a browser without WebGL2 shows what to do, in the player's language", async () => {
  const traffic = trafficCounter();
  const server = await startStaticServer(opts.page, 0, traffic.hook);
  const phone = await openPhone({ width: 390, height: 844 }, 3, { locale: "pl-PL" });
  try {
    // As a browser with WebGL2 switched off: the constructor is there, a context never comes.
    await phone.page.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl2/i.test(String(type)) ? null : real.call(this, type, ...rest);
      };
    });
    await phone.page.goto(`http://127.0.0.1:${server.address().port}/`);
    await phone.page.waitForSelector("#status.failed", { state: "visible", timeout: 10000 });
    const text = await phone.page.textContent("#status");
    await shot(phone.page, "no-webgl2-portrait");
    check(/WebGL 2/.test(text) && /akceleracj/.test(text) && /wczytaj stronę ponownie/i.test(text), `message: ${text}`);
    const box = await phone.page.locator("#status").boundingBox();
    check(box && box.width > 100 && box.height > 40, `message box ${JSON.stringify(box)}`);
    check(!traffic.list.some((r) => /\.wasm$|\.data$/.test(r.path)), `the game's files were downloaded: ${JSON.stringify(traffic.list)}`);
  } finally {
    await phone.context.close();
    server.close();
  }
});

// ---------------------------------------------------------------- bytes, a second visit, offline
{
  const traffic = trafficCounter();
  const server = await startStaticServer(opts.page, 0, traffic.hook);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const phone = await openPhone({ width: 390, height: 844 }, 3);
  const { page: p } = phone;
  // The loading line as it changes, from the page's first moment.
  await p.addInitScript(() => {
    window.webTestStatus = [];
    document.addEventListener("DOMContentLoaded", () => {
      const s = document.getElementById("status");
      const note = () => window.webTestStatus.push({ text: s.textContent, shown: s.style.display !== "none" });
      note();
      new MutationObserver(note).observe(s, { subtree: true, childList: true, characterData: true, attributes: true });
    });
  });
  let firstVisitOk = false;
  await step("a first visit downloads at most 1.5 MB, and the loading line counts every file and the start", async () => {
    await p.goto(origin + query);
    await p.waitForFunction(() => window.fishingPage && fishingPage.isReady === true, null, { timeout: 90000 });
    await waitFor(p, "the start screen", (st) => st.ready && st.frames > 2);
    // The service worker keeps the files once the game runs; it must not fetch them again.
    await p.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await sleep(1500);
    const bytes = traffic.total();
    const rows = traffic.list.map((r) => `${r.path} ${r.status} ${r.encoding || "identity"} ${r.bytes}`).join("; ");
    console.log(`     first visit: ${mb(bytes)} in ${traffic.list.length} answers: ${rows}`);
    check(bytes <= 1.5e6, `first visit ${mb(bytes)}: ${rows}`);
    for (const big of [/\.wasm$/, /\.data$/, /fishing\.[0-9a-f]{16}\.js$/])
      check(traffic.list.filter((r) => big.test(r.path) && r.bytes > 0).length === 1, `${big} was sent more than once: ${rows}`);
    const log = await p.evaluate(() => window.webTestStatus);
    const percents = log.filter((l) => l.shown).map((l) => Number((/(\d+)%/.exec(l.text) || [])[1])).filter((n) => !isNaN(n));
    check(percents.length > 3, `loading line ${JSON.stringify(log.slice(0, 20))}`);
    for (let i = 1; i < percents.length; ++i) check(percents[i] >= percents[i - 1], `the loading line went back: ${percents.join(" ")}`);
    const max = Math.max(...percents);
    // The files are 85 of it; the game's own start steps fill the rest, and the line goes when
    // the first frame takes touches, before it could claim 100.
    check(max >= 85 && max < 100, `highest shown ${max}: ${percents.join(" ")}`);
    check(new Set(percents.filter((n) => n >= 85)).size >= 3, `the game's start is not counted: ${percents.join(" ")}`);
    check(log.some((l) => /Starting|Uruchamianie/.test(l.text)), "the start steps were never shown");
    check(!log[log.length - 1].shown, "the loading line stays after the game runs");
    firstVisitOk = true;
  });

  await step("a second visit downloads nothing but the page", async () => {
    if (!firstVisitOk) return { skip: "no first visit" };
    traffic.reset();
    await p.reload();
    await p.waitForFunction(() => window.fishingPage && fishingPage.isReady === true, null, { timeout: 60000 });
    await sleep(1500);
    const rows = traffic.list.map((r) => `${r.path} ${r.status} ${r.bytes}`).join("; ");
    console.log(`     second visit: ${mb(traffic.total())}: ${rows}`);
    const other = traffic.list.filter((r) => r.path !== "/" && r.path !== "/index.html" && r.bytes > 0);
    check(other.length === 0, `downloaded again: ${rows}`);
    check(traffic.total() <= 20000, `the page alone is ${traffic.total()} bytes: ${rows}`);
  });

  await step("after one visit the page starts with the network off and reaches the main menu", async () => {
    if (!firstVisitOk) return { skip: "no first visit" };
    const controlled = await p.evaluate(() => !!navigator.serviceWorker.controller);
    check(controlled, "no service worker controls the page");
    // No server at all any more, and the browser offline too.
    server.closeAllConnections();
    await new Promise((ok) => server.close(ok));
    await phone.context.setOffline(true);
    await p.reload();
    await p.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true, null, { timeout: 60000 });
    const s = await waitFor(p, "the main menu offline", (st) => st.scene === names.menuScene, 30000);
    check(s.server === "", `the game still talks to ${s.server}`);
    await sleep(800);
    await shot(p, "menu-offline-portrait");
    const later = await widget(p, names.ratePromptLater);
    if (later) await tap(phone.cdp, later.cx, later.cy), await sleep(400);
    const button = await widget(p, names.freeFishingButton);
    check(button, "no free-fishing button offline");
  });
  await phone.context.close();
  server.close();
}

await step("the game's debug log stays out of the console of a release page", async () => {
  check(gameConsole.length === 0, gameConsole.slice(0, 20).join("\n"));
});

await step("the page ran without script errors", async () => {
  check(pageErrors.length === 0, pageErrors.join("\n"));
});

await browser.close();
pageServer.close();
if (gameServer) gameServer.kill();
if (serverData) rmSync(serverData, { recursive: true, force: true });

const count = (s) => results.filter((r) => r.state === s).length;
console.log(`screenshots in ${opts.shots}`);
console.log(`web: ${count("passed")} passed, ${count("failed")} failed, ${count("skipped")} skipped`);
process.exit(count("failed") ? 1 : 0);

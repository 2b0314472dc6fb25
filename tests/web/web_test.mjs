// The web build in headless Chromium, met as a player meets it on a phone: the page loads,
// the start screen and main menu show, taps open windows, a location loads, two fingers are
// held at once, values survive a reload, HTTP works through the browser, and screenshots
// of portrait and landscape screens are saved for a person to look at.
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
async function openPhone(viewport, deviceScaleFactor) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch: true, isMobile: deviceScaleFactor > 1 });
  const page = await context.newPage();
  page.on("pageerror", (e) => pageErrors.push(e.message));
  page.on("console", (m) => {
    // Failed loads are the HTTP checks' own (and the favicon the page does not have).
    if (m.type() === "error" && !/^Failed to load resource/.test(m.text())) pageErrors.push(m.text());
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

// ---------------------------------------------------------------- portrait phone
const phone = await openPhone({ width: 390, height: 844 }, 3);
const { page, cdp } = phone;

await step("the start screen appears on a portrait phone and the canvas fills it", async () => {
  const s = await loadGame(page);
  check(s.scene === names.startScene, `first scene ${s.scene}`);
  // 390 x 844 CSS pixels at the highest ratio the game draws at (2 of the phone's 3).
  check(s.width === 780 && s.height === 1688 && s.pixelRatio === 2, `drawing size ${s.width}x${s.height} @${s.pixelRatio}`);
  check(serverUrl === "" || s.server === serverUrl, `server ${s.server}, wanted ${serverUrl}`);
  await shot(page, "start-portrait");
});

await step("turning the phone follows with the canvas", async () => {
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, "a landscape canvas", (s) => s.width === 1688 && s.height === 780);
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFor(page, "a portrait canvas again", (s) => s.width === 780 && s.height === 1688);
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
  // Entries the game did not write are left alone and do not stop it.
  await page.evaluate(() => localStorage.setItem("fishing.web_test_junk", "not ours"));
  await loadGame(page);
  check((await probe(page, "pref web_test_junk")) === "", "junk entry was read");
  check((await page.evaluate(() => localStorage.getItem("fishing.web_test_junk"))) === "not ours", "junk entry was removed");
});

let menuReached = false;
await step("the main menu follows the start screen", async () => {
  if (!(await hasScene(page, names.menuScene))) return { skip: `no "${names.menuScene}" scene in this build yet` };
  await waitFor(page, "the main menu", (s) => s.scene === names.menuScene, 20000);
  await sleep(500);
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
  await waitFor(page, "the name window", async () => (await widget(page, "ChangeNameCanvas/ChangeName/Box/OK")) !== null, 5000);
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
  await waitFor(page, "the name window", async () => (await widget(page, `${box}/OK`)) !== null, 5000);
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
  await waitFor(page, "the free-fishing window", async () => (await widget(page, names.freeFishingWindow)) !== null, 5000);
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
await step("a location in a 1280x720 landscape window", async () => {
  if (!(await hasScene(wide.page, names.firstLocation))) return { skip: `no "${names.firstLocation}" scene` };
  await loadGame(wide.page, `${query ? "&" : "?"}scene=${names.firstLocation}`);
  await waitFor(wide.page, "the location's controls", async () => (await probe(wide.page, "controls")) !== "", 30000);
  await sleep(1000);
  await shot(wide.page, "location-landscape");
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

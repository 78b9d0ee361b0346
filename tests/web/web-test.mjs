// The web build in a real browser: Debian's Chromium, headless, driven by
// playwright-core in phone contexts with touch. Everything the game is asked
// to do goes through touches (and the phone's keyboard and back gesture);
// the page's read-only probes (billiards_dump, billiards_node) only say where
// a button is and what the game holds.
//
//   node tests/web/web-test.mjs SITE_DIR
//
// PLAYWRIGHT_CORE names the playwright-core folder (scripts/web-test sets it).
// Screenshots go to SITE_DIR/screenshots. The last line is "N passed, M failed".
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import { spawnSync } from 'node:child_process';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PLAYWRIGHT_CORE || 'playwright-core');
const site = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(site, 'screenshots');
fs.mkdirSync(shots, { recursive: true });

// [checks] ------------------------------------------------------------------
let passed = 0, failed = 0;
const results = [];
function check(name, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  const line = `${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' — ' + detail : ''}`;
  results.push(line);
  console.log(line);
  return ok;
}

// [server] a static server for the site, on the loopback only -----------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, url === '/' ? 'index.html' : url);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

// [game] helpers over one page ---------------------------------------------------
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

class Game {
  constructor(page) { this.page = page; }
  async dump() {
    return JSON.parse(await this.page.evaluate(() => Module.ccall('billiards_dump', 'string', [], [])));
  }
  async node(p) {
    return JSON.parse(await this.page.evaluate((p) => Module.ccall('billiards_node', 'string', ['string'], [p]), p));
  }
  // Waits (wall time) until pred(dump) holds; the last dump, or null on time-out.
  async until(pred, ms) {
    const end = Date.now() + ms;
    let d = null;
    while (Date.now() < end) {
      try { d = await this.dump(); if (pred(d)) return d; } catch (e) { /* not started yet */ }
      await sleep(100);
    }
    return null;
  }
  // Design points (origin bottom left, y up) to the page's CSS pixels, with
  // the same fit the game uses: the visible canvas scaled into the canvas
  // element and centred.
  async toPage(x, y) {
    const d = await this.dump();
    const [vw, vh] = d.visibleSize;
    const box = await this.page.evaluate(() => { const r = Module.canvas.getBoundingClientRect();
                                                 return { x: r.left, y: r.top, w: r.width, h: r.height }; });
    const s = Math.min(box.w / vw, box.h / vh);
    return { x: box.x + (box.w - vw * s) / 2 + x * s, y: box.y + (box.h - vh * s) / 2 + (vh - y) * s };
  }
  async tapAt(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }
  // Taps a node's centre; false when it is missing or hidden.
  async tap(p) {
    const n = await this.node(p);
    if (!n || !n.shown) return false;
    await this.tapAt(n.x, n.y);
    return true;
  }
  // One finger from a to b (design points) in `steps` moves, through CDP's
  // touch events as a phone's screen would send them.
  async drag(a, b, steps = 12) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const pa = await this.toPage(a.x, a.y), pb = await this.toPage(b.x, b.y);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
    await touch('touchStart', pa);
    for (let i = 1; i <= steps; ++i) {
      await touch('touchMove', { x: pa.x + (pb.x - pa.x) * i / steps, y: pa.y + (pb.y - pa.y) * i / steps });
      await sleep(16);
    }
    await touch('touchEnd', pb);
    await cdp.detach();
  }
  // Taps a node until `ready` (an async test) holds: an overlay that is still
  // fading out (the claim's falling coins) swallows a touch as it would a
  // finger's. False after `tries` taps.
  async tapUntil(p, ready, tries = 5) {
    for (let i = 0; i < tries; ++i) {
      await this.tap(p);
      const end = Date.now() + 1200;
      while (Date.now() < end) {
        if (await ready()) return true;
        await sleep(100);
      }
    }
    return false;
  }
  audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
  }
}

// Game frames per wall second over `ms`: a measurement, printed, never a check.
async function frameRate(game, label, ms = 2000) {
  const a = await game.dump(), t0 = Date.now();
  await sleep(ms);
  const b = await game.dump();
  const fps = (b.frame - a.frame) * 1000 / (Date.now() - t0);
  console.log(`${label}: ${fps.toFixed(1)} frames a second`);
  return fps;
}

const hasView = (d, name) => Array.isArray(d.views) && d.views.includes(name);
const coins = (d) => d.record.GameData[1];

async function openGame(context, label) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text());
  });
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
  const t0 = Date.now();
  await page.goto(base);
  await page.waitForFunction(() => window.billiardsFirstFrameMs !== undefined, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.billiardsFirstFrameMs);
  console.log(`${label}: first frame ${firstFrame.toFixed(0)} ms after the page started (${Date.now() - t0} ms wall)`);
  return { page, game: new Game(page), errors, firstFrame };
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // Root needs --no-sandbox; WebGL runs on the CPU (no GPU here).
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

try {
  // [phone] 844 x 390 CSS pixels at 3x, landscape ---------------------------------
  {
    const context = await browser.newContext(phone(844, 390));
    let { page, game, errors, firstFrame } = await openGame(context, 'phone');
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas has the device pixels (3x)', canvas[0] === 844 * 3 && canvas[1] === 390 * 3, canvas.join('x'));

    let d = await game.until((d) => d.scene === 'ModeScene' && hasView(d, 'Loginbouns'), 20000);
    check('the loading screen gives way to the lobby with the login bonus', !!d, d ? '' : 'no lobby');
    check('a new player has 500 coins', d && coins(d) === 500, d ? String(coins(d)) : '');
    // Headless Chromium lets any page start its sound, whatever the autoplay
    // policy says; a phone's browser keeps it suspended until a touch ends.
    // Suspended here as a phone would leave it, the first touch must resume it.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const before = await game.audioState();
    check('the sound is suspended before the first touch, as on a phone', before === 'suspended', before);
    await sleep(500);

    check('the claim button is on screen', await game.tap('receivebtn'));
    d = await game.until((d) => coins(d) === 600 && !hasView(d, 'Loginbouns'), 8000);
    check('claiming the login bonus by touch: 500 -> 600 coins', !!d);
    await sleep(300);
    const after = await game.audioState();
    check('the sound runs after the first touch', after === 'running', after);
    await sleep(1500);  // the coins roll to their number
    await page.screenshot({ path: path.join(shots, 'phone-lobby.png') });
    await frameRate(game, 'phone: the lobby');

    // The phone's keyboard: the nickname field of the profile card.
    // The coins' falling overlay of the claim may still cover the lobby: a few tries.
    if (check('the profile card opens', await game.tapUntil('player', async () => hasView(await game.dump(), 'InfoView')))) {
      await sleep(600);
      await game.tap('penbtn');
      await sleep(300);
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check('editing the nickname raises the keyboard (the page input has the focus)', focused === 'textin', focused);
      const name0 = (await game.node('nicknametext/nickname/name')).text;
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('Qz');
      await page.keyboard.press('Backspace');
      await sleep(200);
      const name1 = (await game.node('nicknametext/nickname/name')).text;
      check('typed text and backspaces reach the field', name1 === name0.slice(0, -2) + 'Q', `${name0} -> ${name1}`);
      await game.tap('okbtn');
      await sleep(300);
      d = await game.dump();
      check('the saved nickname is the typed one', d.globals.UserName === name1, d.globals.UserName);
      const blurred = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check('the keyboard goes away after saving', blurred !== 'textin', blurred);
      await game.tap('InfoView/Layer/Panel/box/closebtn');
      await game.until((d) => !hasView(d, 'InfoView'), 3000);
      await sleep(500);
    }

    // A single eight-ball match, and one stroke through the force control.
    check('the mode box opens', await game.tapUntil('single', async () => { const n = await game.node('singlebox/btn_mode_8'); return !!(n && n.shown); }));
    await sleep(400);
    check('the eight-ball button is on screen', await game.tap('singlebox/btn_mode_8'));
    d = await game.until((d) => d.scene === 'MainScene' && d.table, 10000);
    check('a single eight-ball match starts', !!d && d.globals.cur_mode === 1 && !d.globals.isOnLine);
    // The person's turn (the computer may break first), with the table at rest.
    const myTurn = (d) => d.scene === 'MainScene' && d.table && d.globals.cur_player === d.globals.player_people &&
      !d.table.ball_doing && d.table.cue.visible && !d.players[0].moveWhite && !d.views.length;
    d = await game.until(myTurn, 90000);
    if (check("the person's turn comes", !!d)) {
      await sleep(800);
      await page.screenshot({ path: path.join(shots, 'phone-match.png') });
      await frameRate(game, 'phone: the match, aiming', 1000);
      const shots0 = d.players[0].shotNum;
      const bar = await game.node('forceLb');
      // The bar's own x runs down the screen: from its middle, 120 points further down.
      await game.drag({ x: bar.x, y: bar.y }, { x: bar.x, y: bar.y - 120 });
      d = await game.until((d) => d.players[0].shotNum > shots0 || d.table.ball_doing, 3000);
      check('a stroke is struck with the force control', !!d);
      await frameRate(game, 'phone: the match, balls rolling', 1000);
      await sleep(400);
      await page.screenshot({ path: path.join(shots, 'phone-stroke.png') });
    }

    // A reload: the coins are still there.
    await page.reload();
    await page.waitForFunction(() => window.billiardsFirstFrameMs !== undefined, null, { timeout: 60000 });
    d = await game.until((d) => d.scene === 'ModeScene', 20000);
    check('after a reload the coins are still 600', d && coins(d) === 600, d ? String(coins(d)) : 'no lobby');
    check('and the login bonus is not offered twice', d && !hasView(d, 'Loginbouns'));

    // The back gesture is the back key: in the lobby it asks whether to leave.
    await sleep(800);
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    d = await game.until((d) => hasView(d, 'ExitDialog'), 3000);
    check('the back gesture opens the exit dialog', !!d);
    check('and the page stays', page.url() === base, page.url());

    // Portrait: the rotate hint; back to landscape: the game again.
    await page.setViewportSize({ width: 390, height: 844 });
    await sleep(300);
    const hint = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    check('in portrait a rotate hint shows', hint !== 'none', hint);
    await page.screenshot({ path: path.join(shots, 'phone-portrait.png') });
    await page.setViewportSize({ width: 844, height: 390 });
    await sleep(300);
    const hint2 = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    check('in landscape it goes away', hint2 === 'none', hint2);
    check('no page errors', errors.length === 0, errors.slice(0, 3).join(' | '));
    await context.close();
  }

  // [tall] a 2400 x 1080 phone: 800 x 360 CSS pixels at 3x --------------------------
  {
    const context = await browser.newContext(phone(800, 360));
    const { page, game, errors } = await openGame(context, 'tall');
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('tall: the canvas is 2400 x 1080', canvas[0] === 2400 && canvas[1] === 1080, canvas.join('x'));
    let d = await game.until((d) => d.scene === 'ModeScene' && hasView(d, 'Loginbouns'), 20000);
    check('tall: the lobby', !!d);
    await sleep(500);
    await game.tap('receivebtn');
    d = await game.until((d) => coins(d) === 600, 8000);
    check('tall: touches land on the buttons (the bonus is claimed)', !!d);
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, 'tall-lobby.png') });
    // A put and at once a reload: what the store held when its put returned is kept.
    await game.tapUntil('single', async () => { const n = await game.node('singlebox/btn_mode_8'); return !!(n && n.shown); });
    const hard = await game.node('hardbtn');
    if (hard && hard.shown) {
      await game.tapAt(hard.x, hard.y);
      d = await game.until((d) => d.store.singleLevel === 3, 3000);
      await page.reload();
      await page.waitForFunction(() => window.billiardsFirstFrameMs !== undefined, null, { timeout: 60000 });
      const again = await game.until((d) => d.scene === 'ModeScene', 20000);
      check('tall: a choice put just before a reload is kept', !!d && again && again.store.singleLevel === 3,
            again ? JSON.stringify(again.store.singleLevel) : 'no lobby');
      // Storage refused (full, or a private mode's): the put fails and says so,
      // it is not taken for saved.
      const logged = [];
      page.on('console', (m) => logged.push(m.text()));
      await page.evaluate(() => {
        const set = Storage.prototype.setItem;
        Storage.prototype.setItem = function (k, v) {
          if (String(k).startsWith('billiards:')) throw new DOMException('full', 'QuotaExceededError');
          return set.call(this, k, v);
        };
      });
      await game.tapUntil('single', async () => { const n = await game.node('easybtn'); return !!(n && n.shown); });
      await game.tap('easybtn');
      await sleep(500);
      check('tall: a put the browser refuses to keep is reported as failed', logged.some((t) => /could not save/.test(t)),
            logged.filter((t) => /save/.test(t)).join(' | '));
    } else {
      check('tall: the difficulty buttons are on screen', false);
    }
    check('tall: no page errors', errors.filter((e) => !/saves: cannot keep/.test(e)).length === 0, errors.slice(0, 3).join(' | '));
    await context.close();
  }

  // [language] a Chinese phone: the browser's language reaches the game, and the
  // web's subset font draws the texts (look at the screenshot).
  {
    const context = await browser.newContext({ ...phone(844, 390), locale: 'zh-CN' });
    const { page, game } = await openGame(context, 'zh');
    const d = await game.until((d) => d.scene === 'ModeScene' && hasView(d, 'Loginbouns'), 20000);
    check('zh: a Chinese browser gets the game in Chinese', d && d.globals.CurrentLanguageType === 1,
          d ? String(d.globals.CurrentLanguageType) : 'no lobby');
    await sleep(800);
    await page.screenshot({ path: path.join(shots, 'zh-lobby.png') });
    await context.close();
  }

  // [seed] one seed, one game: the web build draws what the native one draws ------
  // From the start of a match, which draws the players and the coin toss for
  // the break: what is drawn before any timer can interleave its own draws.
  {
    const native = path.resolve(process.env.NATIVE_GAME || 'build/billiards');
    for (const [seed, mode] of [['4711', '8ball'], ['1', '8ball'], ['2', 'online-9ball']]) {
      const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'billiards-web-seed-'));
      const script = path.join(tmp, 'script.txt');
      fs.writeFileSync(script, `wait 3\ndump ${tmp}/match.json\nquit\n`);
      const run = spawnSync(native, ['--headless', '--seed', seed, '--screen', '844x390', '--data-dir', `${tmp}/data`,
                                     '--scene', 'MainScene', '--mode', mode, '--script', script],
                            { encoding: 'utf8', timeout: 120000 });
      if (!check(`seed ${seed}: the native game runs`, run.status === 0,
                 run.status === 0 ? '' : run.error ? String(run.error) : (run.stderr || '').slice(-300))) continue;
      const want = JSON.parse(fs.readFileSync(`${tmp}/match.json`, 'utf8'));
      fs.rmSync(tmp, { recursive: true, force: true });
      const context = await browser.newContext(phone(844, 390));
      const page = await context.newPage();
      await page.goto(`${base}?seed=${seed}&mode=${mode}`);
      const game = new Game(page);
      const d = await game.until((d) => d.scene === 'MainScene' && d.time >= 3, 20000);
      const pick = (d) => JSON.stringify({ UserName: d.globals.UserName, headimage: d.globals.headimage,
                                           AIName: d.globals.AIName, CurPlayer: d.globals.CurPlayer,
                                           breaker: d.globals.cur_player });
      check(`seed ${seed} (${mode}): the same players and coin toss as the native game`, d && pick(d) === pick(want),
            d ? `${pick(d)} vs ${pick(want)}` : 'no match');
      await context.close();
    }
  }
} catch (e) {
  check('the browser run finished', false, String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
}

console.log(`screenshots: ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

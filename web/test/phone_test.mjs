// Plays the browser build in Debian's Chromium as a phone (390 x 844 CSS pixels at pixel ratio 3,
// touch only): the page loads, the first finger dragged on the start screen both starts the level
// and steers, the steering hint goes once steered, a finger dragged sideways steers the character
// that way, the level reaches the board, a sack is bought and two are merged by
// dragging, NEXT leads to level 2, and a reload resumes at level 2 with the money kept.
// Every step leaves a screenshot in OUT_DIR; with DOCS_DIR the README's phone pictures are
// written there too (docs/phone-*.png, at CSS size).
//
// Usage: node web/test/phone_test.mjs BUILD_WEB_DIR OUT_DIR [DOCS_DIR]
// The game's state is read through the page's test hook, window.plinkoroll.state().

import { mkdir, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const [buildDir = 'build/web', outDir = 'build/web-test', docsDir] = process.argv.slice(2);
const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// Seconds of real time a step may take: the level runs on the real clock, in software GL.
const LevelSeconds = 240;

await rm(outDir, { recursive: true, force: true });
await mkdir(outDir, { recursive: true });
const { server, url } = await serve(buildDir);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
const context = await browser.newContext(Phone);
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
const log = [];
page.on('console', (m) => log.push(m.text()));
page.on('pageerror', (e) => log.push('page error: ' + e.message));

const state = () => page.evaluate(() => window.plinkoroll.state());
const nextFrames = (n) => page.evaluate((count) => new Promise((done) => {
  const step = () => (--count <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

async function waitFor(what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state();
    if (test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}

async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
}

// A finger pressed at `from`, moved to `to` in `steps` moves a frame or two apart, then lifted.
async function drag(from, to, steps = 20) {
  await touch('touchStart', [from]);
  await nextFrames(2);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    await nextFrames(1);
  }
  await nextFrames(2);
  await touch('touchEnd', []);
  await nextFrames(2);
}

async function shot(name, docName) {
  const file = join(outDir, `${name}.png`);
  await page.screenshot({ path: file });
  if (docName && docsDir) await page.screenshot({ path: join(docsDir, `phone-${docName}.png`), scale: 'css' });
}

const results = [];
let failed = false;
async function step(name, body) {
  if (failed) {
    results.push({ name, status: 'skipped' });
    return;
  }
  const start = Date.now();
  try {
    const note = await body();
    results.push({ name, status: 'passed' });
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
  } catch (e) {
    failed = true;
    results.push({ name, status: 'failed' });
    console.log(`FAIL ${name}: ${e.message}`);
    await page.screenshot({ path: join(outDir, `failed-${name.replace(/\W+/g, '-')}.png`) }).catch(() => {});
  }
}

const figures = {};

await step('the page loads and draws its first frame', async () => {
  await page.goto(`${url}?fps=1`);  // keeps the frame times for the report at the end
  await page.waitForFunction(() => window.plinkoroll && window.plinkoroll.firstFrameMs !== null, null,
    { timeout: 60000 });
  figures.firstFrameMs = await page.evaluate(() => window.plinkoroll.firstFrameMs);
  const s = await waitFor('level 1 waiting for a tap', (s) => s.level === 1 && !s.started);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  if (canvas[0] !== 1170 || canvas[1] !== 2532) throw new Error(`canvas is ${canvas}, not 1170x2532`);
  await nextFrames(30);
  await shot('01-start', 'start');
  return `first frame ${figures.firstFrameMs.toFixed(0)} ms after navigation, canvas ${canvas.join('x')}, money ${s.money}`;
});

// The first thing a phone player does may be to put a finger down and drag: that one gesture has
// to start the level and steer it. Made as a player's quick swipe (moves 30 ms apart, however many
// frames that is), a fifth of the screen wide.
await step('the first touch drag on the start screen starts the level and steers', async () => {
  const before = await state();
  if (before.steerHint === undefined) throw new Error('the state has no steerHint');
  await touch('touchStart', [[195, 600]]);
  for (let i = 1; i <= 12; ++i) {
    await page.waitForTimeout(30);
    await touch('touchMove', [[195 + 65 * i / 12, 600]]);
  }
  await page.waitForTimeout(60);
  await touch('touchEnd', []);
  const s = await waitFor('the level to start and the character to move right',
    (n) => n.started && n.characterX > before.characterX + 0.3, 10);
  await nextFrames(10);
  await shot('02-first-drag', 'running');
  return `x ${before.characterX.toFixed(2)} -> ${s.characterX.toFixed(2)}`;
});

await step('the steering hint is gone once the player has steered', async () => {
  const s = await waitFor('DRAG TO STEER to go', (n) => n.steerHint === false, 5);
  return `steerHint ${s.steerHint}`;
});

await step('a touch drag steers the way the finger moves', async () => {
  // The character eases towards where the finger sent it: wait for it (a slow machine draws few frames).
  // The first drag took it to the right: left first, then back.
  const before = (await state()).characterX;
  await drag([260, 600], [120, 600], 10);
  const left = (await waitFor('the character to move left', (s) => s.characterX < before - 0.5, 10)).characterX;
  await drag([150, 600], [260, 600], 10);
  const right = (await waitFor('the character to move right', (s) => s.characterX > left + 0.5, 10)).characterX;
  await shot('03-steered');
  return `x ${before.toFixed(2)} -> ${left.toFixed(2)} (left) -> ${right.toFixed(2)} (right)`;
});

await step('a hidden tab stops the game and its clock', async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await state();
  await page.waitForTimeout(2000);
  const still = await state();
  await setHidden(false);
  await nextFrames(3);
  const back = await state();
  if (still.frame !== hidden.frame) throw new Error(`frames ran while hidden: ${hidden.frame} -> ${still.frame}`);
  if (!(back.frame > still.frame)) throw new Error('the game did not come back');
  // Three frames at a few per second take well under the two hidden seconds.
  if (back.time - hidden.time > 1.5) throw new Error(`the clock ran on while hidden: ${hidden.time} -> ${back.time} s`);
  return `frame ${hidden.frame} held for 2 s, game time ${hidden.time.toFixed(2)} -> ${back.time.toFixed(2)} s`;
});

await step('the level reaches the board', async () => {
  const s = await waitFor('the sack shop on the board', (s) => s.offers.some((o) => o.what === 'sack'), LevelSeconds);
  figures.run = await page.evaluate(() => window.plinkoroll.frameReport());
  await nextFrames(20);
  await shot('04-board', 'board');
  if ((await state()).steerHint !== false) throw new Error('DRAG TO STEER shows on the board');
  return `money ${s.money}, sacks ${s.sacks.length}`;
});

await step('a sack is bought and two are merged by touch drags', async () => {
  let s = await state();
  // Buy until two sacks of one level stand side by side (the first sack is free).
  for (let tries = 0; tries < 6 && !mergeable(s); ++tries) {
    const offer = s.offers.find((o) => o.what === 'sack');
    if (!offer) throw new Error('no BUY SACK offer on the board');
    if (offer.price > s.money) throw new Error(`a sack costs ${offer.price}, the player has ${s.money}`);
    const count = s.sacks.length;
    await page.touchscreen.tap(offer.x, offer.y);
    s = await waitFor('the bought sack', (n) => n.sacks.length === count + 1, 10);
  }
  const pair = mergeable(s);
  if (!pair) throw new Error(`no two sacks of one level: ${JSON.stringify(s.sacks)}`);
  await shot('05-bought', 'shop');
  const count = s.sacks.length;
  const level = pair[0].level;
  await drag([pair[0].x, pair[0].y], [pair[1].x, pair[1].y], 16);
  s = await waitFor('the merged sack', (n) => n.sacks.length === count - 1 && n.sacks.some((k) => k.level === level + 1), 10);
  await nextFrames(20);
  await shot('06-merged', 'merged');
  return `sacks ${JSON.stringify(s.sacks.map((k) => k.level))}, money ${s.money}`;
});

await step('NEXT leads to level 2', async () => {
  const s = await state();
  const next = s.buttons.find((b) => b.label.toUpperCase() === 'NEXT');
  if (!next) throw new Error(`no NEXT button: ${JSON.stringify(s.buttons)}`);
  await page.touchscreen.tap(next.x, next.y);
  const two = await waitFor('level 2', (n) => n.level === 2 && !n.started, 20);
  figures.moneyAtLevel2 = two.money;
  await nextFrames(30);
  await shot('07-level2');
  return `money ${two.money}`;
});

await step('a reload resumes at level 2 with the money kept', async () => {
  // Every commit has been written back once no write is running.
  await page.waitForFunction(() => !window.plinkoroll.syncing, null, { timeout: 10000 });
  figures.syncs = await page.evaluate(() => [window.plinkoroll.syncs, window.plinkoroll.syncsDone]);
  await page.reload();
  await page.waitForFunction(() => window.plinkoroll && window.plinkoroll.firstFrameMs !== null, null,
    { timeout: 60000 });
  const s = await waitFor('the level after the reload', (n) => n.level !== undefined, 30);
  await nextFrames(30);
  await shot('08-reloaded');
  if (s.level !== 2) throw new Error(`the reload shows level ${s.level}`);
  if (s.money !== figures.moneyAtLevel2) throw new Error(`the reload shows money ${s.money}, not ${figures.moneyAtLevel2}`);
  return `level ${s.level}, money ${s.money}`;
});

await step('offline, the page still loads from its service worker', async () => {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30000 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.plinkoroll && window.plinkoroll.firstFrameMs !== null, null,
    { timeout: 60000 });
  const s = await waitFor('the level offline', (n) => n.level !== undefined, 30);
  await context.setOffline(false);
  if (s.level !== 2) throw new Error(`offline the page shows level ${s.level}`);
  return `level ${s.level} offline`;
});

function mergeable(s) {
  for (let i = 0; i < s.sacks.length; ++i) {
    for (let j = i + 1; j < s.sacks.length; ++j) {
      if (s.sacks[i].level === s.sacks[j].level) return [s.sacks[i], s.sacks[j]];
    }
  }
  return null;
}

if (figures.syncs) console.log(`before the reload the save was written back ${figures.syncs[1]} times for ${figures.syncs[0]} frames with commits`);
if (figures.run) console.log('frame budget in the browser during the level:\n' + figures.run.trim());
if (failed) console.log('browser log:\n' + log.slice(-40).join('\n'));
await browser.close();
server.close();
const passed = results.filter((r) => r.status === 'passed').length;
const failedCount = results.filter((r) => r.status === 'failed').length;
const skipped = results.filter((r) => r.status === 'skipped').length;
console.log(`phone: ${passed} passed, ${failedCount} failed, ${skipped} skipped`);
process.exit(failed ? 1 : 0);

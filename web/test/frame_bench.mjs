// Measures the browser build in Debian's Chromium as a phone: the files' sizes raw and gzipped,
// the time from navigation to the first frame (fresh profile each time), and the game's own work
// per frame in a measured run: the built-in player plays FRAMES frames of 1/60 s from a fresh
// save (?autoplay=1&frames=N), as the desktop's `plinkoroll --autoplay --frames N --fps` does.
// Given the desktop game, it plays the same run natively (offscreen) just before and just after
// the browser's, so both figures come from the same state of the machine, and prints the ratios.
//
// Usage: node web/test/frame_bench.mjs BUILD_WEB_DIR [FRAMES] [SEED] [NATIVE_EXECUTABLE]

import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const [buildDir = 'build/web', framesArg = '1800', seedArg = '1', nativeExe] = process.argv.slice(2);
const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

let rawTotal = 0, gzipTotal = 0;
for (const name of ['plinkoroll.wasm', 'plinkoroll.js', 'plinkoroll.data', 'index.html']) {
  const body = await readFile(join(buildDir, name));
  const gz = gzipSync(body, { level: 9 }).length;
  rawTotal += body.length;
  gzipTotal += gz;
  console.log(`${name.padEnd(16)} ${(body.length / 1024).toFixed(0).padStart(6)} KiB raw ${(gz / 1024).toFixed(0).padStart(6)} KiB gzip`);
}
console.log(`${'all'.padEnd(16)} ${(rawTotal / 1024).toFixed(0).padStart(6)} KiB raw ${(gzipTotal / 1024).toFixed(0).padStart(6)} KiB gzip`);

const { server, url } = await serve(buildDir);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });

const firsts = [];
for (let i = 0; i < 3; ++i) {
  const context = await browser.newContext(Phone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.plinkoroll && window.plinkoroll.firstFrameMs !== null, null, { timeout: 60000 });
  firsts.push(await page.evaluate(() => window.plinkoroll.firstFrameMs));
  await context.close();
}
firsts.sort((a, b) => a - b);
console.log(`first frame after navigation: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms (median ${firsts[1].toFixed(0)})`);

// "game work  mean 0.44 ms, median 0.40, p95 0.70, max 45.20" as [mean, median, p95, max].
function gameWork(line) {
  return ['mean', 'median', 'p95', 'max'].map((name) => Number(line.match(new RegExp(`${name} ([\\d.]+)`))[1]));
}

// The desktop game's measured run: its "game work" line as numbers (mean, median, p95, max).
function nativeRun() {
  const out = execFileSync(nativeExe, ['--autoplay', '--frames', String(Number(framesArg)), '--seed', String(Number(seedArg)), '--fps'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.includes('game work'));
  if (!line) throw new Error(`no frame budget from ${nativeExe}:\n${out}`);
  console.log(`native: ${line.trim()}`);
  return gameWork(line);
}
const natives = [];
if (nativeExe) natives.push(nativeRun());

const context = await browser.newContext(Phone);
const page = await context.newPage();
const started = Date.now();
await page.goto(`${url}?autoplay=1&frames=${Number(framesArg)}&seed=${Number(seedArg)}`);
await page.waitForFunction(() => window.plinkoroll && window.plinkoroll.finished, null, { timeout: 1800000, polling: 1000 });
const state = await page.evaluate(() => window.plinkoroll.state());
console.log(`measured run: ${framesArg} frames, seed ${seedArg}, ${state.completed} levels completed, ` +
  `${((Date.now() - started) / 1000).toFixed(0)} s of real time`);
const report = await page.evaluate(() => window.plinkoroll.frameReport());
console.log(report);
if (nativeExe) {
  natives.push(nativeRun());
  const gameLine = report.split('\n').find((l) => l.includes('game work'));
  const web = gameWork(gameLine);
  const names = ['mean', 'median', 'p95', 'max'];
  const native = names.map((_, i) => natives.reduce((sum, n) => sum + n[i], 0) / natives.length);
  console.log('browser / native game work (native: the average of the runs before and after): ' +
    names.map((n, i) => `${n} ${web[i].toFixed(2)} / ${native[i].toFixed(2)} = ${(web[i] / native[i]).toFixed(2)}x`).join(', '));
}
await browser.close();
server.close();

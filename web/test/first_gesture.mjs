// The playtester's first gesture, as a phone player makes it: nothing is tapped; the first touch is
// a short sideways drag (CDP touch events, 30 ms apart) on the start screen, made as soon as the
// page shows something (during the name splash) and again once the start screen is up. Prints the
// game's state after each step; exits non-zero when that one drag did not both start the level and
// steer, or when "DRAG TO STEER" is still up after it.
//
// Usage: node web/test/first_gesture.mjs BUILD_WEB_DIR OUT_DIR

import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const [buildDir = 'build/web', outDir = 'build/web-first-gesture'] = process.argv.slice(2);
await mkdir(outDir, { recursive: true });
const { server, url } = await serve(buildDir);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
const state = () => page.evaluate(() => (window.plinkoroll && window.plinkoroll.state ? window.plinkoroll.state() : null));
const touch = (type, pts) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: pts.map(([x, y]) => ({ x, y, id: 1 })) });
async function drag(a, b, steps = 12) {
  await touch('touchStart', [a]);
  await page.waitForTimeout(50);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', [[a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps]]);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(60);
  await touch('touchEnd', []);
}
const brief = (s) => s && JSON.stringify({ level: s.level, started: s.started, characterX: s.characterX, steerHint: s.steerHint });

await page.goto(url);
await page.waitForFunction(() => window.plinkoroll && window.plinkoroll.firstFrameMs !== null, null, { timeout: 120000 });
// During the splash: this drag may be lost, as any press on a logo.
await drag([195, 600], [260, 600]);
console.log('after a drag during the splash', brief(await state()));
await page.waitForFunction(() => { const s = window.plinkoroll.state(); return s && s.level !== undefined && !s.started; }, null, { timeout: 60000 });
await page.waitForTimeout(300);
const before = await state();
console.log('start screen', brief(before));
await drag([195, 600], [260, 600]);
await page.waitForTimeout(1500);
const after = await state();
console.log('after the first drag on the start screen', brief(after));
await page.screenshot({ path: join(outDir, 'first-drag.png'), scale: 'css' });
await browser.close();
server.close();
const ok = after.started && after.characterX > before.characterX + 0.3 && after.steerHint === false;
console.log(ok ? 'ok: one drag started and steered, and the hint went' : 'FAIL');
process.exit(ok ? 0 : 1);

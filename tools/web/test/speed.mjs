// SPDX-License-Identifier: MIT
// Speed of the browser build, measured in Debian's Chromium against build-web/ served on 127.0.0.1:
//   first content: from the start of the page load to the first frame of the start screen on the
//     canvas (the page marks it "first-frame");
//   stage frame rate: the frames the app steps on the stage per second of its own clock (from its
//     trace) over 10 s while hearts and balloons fly (a touch on the heart every 2 s);
//   data before play: the bytes the page fetched until the start screen could be played, as sent
//     and as gzip -9 would send them (the songs come later, when their scene opens them).
//   node tools/web/test/speed.mjs [RUNS]      (the median of RUNS page loads, default 5)
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { designPosition, launch, open, openStage, page_dir, serve, tap, waitForTrace } from './bibo_page.mjs';


const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serve();
const browser = await launch();
const firstContent = [];
let before = null;
for (let i = 0; i < runs; i++) {
  server.sent.clear();
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await open(browser, server, { context });
  firstContent.push(await page.evaluate(() => performance.getEntriesByName('first-frame')[0].startTime));
  if (!before) before = new Map(server.sent);
  await context.close();
}

let raw = 0, compressed = 0;
for (const [path] of before) {
  const body = readFileSync(join(page_dir, path === '/' ? 'index.html' : path));
  raw += body.length;
  compressed += gzipSync(body, { level: 9 }).length;
}

const page = await open(browser, server);
await openStage(page);
await waitForTrace(page, (e) => e.event === 'active' && e.path === 'StageUI' && e.active);
// The heart stands in the world (108 px to a unit, the camera on the origin).
const heart = designPosition('Game', 'Heart').map((v) => v * 108);
// A trace line carries the app's frame count and its clock, which keeps time with the wall clock while
// no frame takes over 0.1 s: the frames between the first line and the last of the 10 s, over the
// seconds between them, are the frame rate (the last line may be some frames old when it is read).
const lastLine = async () => {
  const { lines } = await waitForTrace(page, () => true);
  return lines[lines.length - 1];
};
const first = await lastLine();
for (let t = 0; t < 5; t++) {
  await tap(page, heart);
  await page.waitForTimeout(2000);
}
const last = await lastLine();
const seconds = last.time - first.time;
await browser.close();
await server.close();

const mb = (n) => (n / 1e6).toFixed(2);
console.log(`first content: ${median(firstContent).toFixed(0)} ms (median of ${runs} loads; each: ${firstContent.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`data before play: ${mb(raw)} MB sent, ${mb(compressed)} MB with gzip -9 (${before.size} files)`);
console.log(`stage: ${((last.frame - first.frame) / seconds).toFixed(1)} frames/s over ${seconds.toFixed(1)} s with hearts and balloons (target 30)`);

// SPDX-License-Identifier: MIT
// The browser build under test: build-web/ served on 127.0.0.1 and opened in Debian's Chromium (or
// the one CHROMIUM names), driven by playwright-core. Tests follow the app through its own trace
// (index.html?trace), read back from the page's file system.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const root = resolve(here, '../../..');
export const page_dir = resolve(process.env.BIBO_WEB_PAGE || join(root, 'build-web'));

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.ogg': 'audio/ogg',
};

/// Serves the page folder on 127.0.0.1 (a free port); counts the bytes each path was sent.
export async function serve(dir = page_dir) {
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`no page in ${dir}: run bash tools/web/build.sh first`);
  const sent = new Map();
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir + sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = readFileSync(file);
    sent.set(path, (sent.get(path) || 0) + body.length);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => new Promise((ok) => server.close(ok)) };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium not found on PATH (bash tools/web/setup.sh installs it), or set CHROMIUM');
  }
}

/// Chromium headless with a fake microphone that plays `mic` (a WAV file) in a loop; `micAnswer`
/// 'allow' grants the page's request, 'deny' refuses it. Sound plays from the page's start unless
/// `soundAfterTap`: then the browser's own rule holds, sound only from the user's first tap or key.
export async function launch({ mic = join(root, 'docs/examples/hello.wav'), micAnswer = 'allow', soundAfterTap = false } = {}) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--disable-quic', '--use-fake-device-for-media-stream', `--use-file-for-fake-audio-capture=${mic}`];
  if (!soundAfterTap) args.push('--autoplay-policy=no-user-gesture-required');
  if (micAnswer === 'allow') args.push('--use-fake-ui-for-media-stream');
  else args.push('--deny-permission-prompts');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

/// Opens the page at 1280 x 720 and waits until the first scene has loaded and its first frame is drawn.
export async function open(browser, server, { context } = {}) {
  const ctx = context || (await browser.newContext({ viewport: { width: 1280, height: 720 } }));
  const page = await ctx.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(m.text()); });
  await page.goto(server.url + 'index.html?trace');
  await waitForTrace(page, (e) => e.event === 'scene' && e.name === 'Start');
  while (!(await peek(page, "performance.getEntriesByName('first-frame').length > 0"))) await page.waitForTimeout(100);
  return page;
}

const sessions = new WeakMap();

/// The value of a JavaScript expression in the page. Not page.evaluate: that runs as a user's gesture,
/// which would let the page's sound start before the first tap.
export async function peek(page, expression) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const { result, exceptionDetails } = await sessions.get(page).send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

/// Every trace line the app has written so far.
export async function readTrace(page) {
  const text = await peek(page, `(() => {
    try {
      return new TextDecoder().decode(FS.readFile('/tmp/trace.jsonl'));
    } catch {
      return '';
    }
  })()`);
  return text.split('\n').filter((l) => l).map((l) => JSON.parse(l));
}

/// Waits for the first trace line after `after` (a count of lines already seen) that matches.
export async function waitForTrace(page, match, { after = 0, timeout = 60000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = await readTrace(page);
    const i = lines.findIndex((e, n) => n >= after && match(e));
    if (i >= 0) return { line: lines[i], index: i, lines };
    if (Date.now() > end) {
      throw new Error(`no matching trace line after ${timeout} ms; the last ones: ` +
                      JSON.stringify(lines.slice(-8)) + (page.problems.length ? `; page errors: ${page.problems}` : ''));
    }
    await page.waitForTimeout(100);
  }
}

/// Page px of a point of the 1920 x 1080 design (origin at the centre, y up), letterboxed as the
/// app draws it into the viewport.
export function pagePoint(page, [x, y]) {
  const { width, height } = page.viewportSize();
  const scale = Math.min(width / 1920, height / 1080);
  return { x: width / 2 + x * scale, y: height / 2 - y * scale };
}

export async function tap(page, point) {
  const p = pagePoint(page, point);
  await page.mouse.click(p.x, p.y);
}

/// A finger on the touch screen: down at `point`, held for `ms`, then up.
export async function hold(page, point, ms) {
  const p = pagePoint(page, point);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.waitForTimeout(ms);
  await page.mouse.up();
}

/// The centre of an object in design px, from the scene file the page carries ("template:NAME" for
/// a template copied to the centre of the screen).
export function designPosition(scene, path) {
  const template = scene.startsWith('template:');
  const file = template ? join(root, 'data/templates', `${scene.slice(9)}.json`) : join(root, 'data/scenes', `${scene}.json`);
  const data = JSON.parse(readFileSync(file, 'utf8'));
  let objects = template ? data.children : data.objects;
  let at = [0, 0];
  for (const name of path.split('/')) {
    const o = objects.find((c) => c.name === name);
    if (!o) throw new Error(`no ${path} in ${scene}.json`);
    const p = o.position || [0, 0];
    at = [at[0] + p[0], at[1] + p[1]];
    objects = o.children || [];
  }
  return at;
}

/// From the start screen to the stage, as a child goes: the play button, then the microphone panel's.
export async function openStage(page) {
  await tap(page, designPosition('Start', 'UI/StartButton'));
  await waitForTrace(page, (e) => e.event === 'active' && e.path === 'UI/Permission' && e.active);
  await tap(page, designPosition('Start', 'UI/Permission/GoButton'));
  return waitForTrace(page, (e) => e.event === 'scene' && e.name === 'Game');
}

// SPDX-License-Identifier: MIT
// Bibo in Chromium as a child and a parent use it: the start screen, the stage, the voice, the
// progress across a reload, and the gate in front of every door out.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from './png.mjs';
import { designPosition, hold, launch, open, openStage, peek, readTrace, root, serve, tap, waitForTrace } from './bibo_page.mjs';

const shots = join(root, 'build-web-cmake', 'screenshots');
mkdirSync(shots, { recursive: true });

// How many distinct colours a screenshot has: a page that drew nothing has one or two.
function colours(png) {
  const seen = new Set();
  for (let i = 0; i < png.pixels.length; i += 4 * 97) seen.add(png.pixels.readUInt32BE(i));
  return seen.size;
}

let server;
before(async () => { server = await serve(); });
after(async () => { await server.close(); });

describe('with the microphone allowed', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(async () => { await browser.close(); });

  test('the start screen draws, and a tap opens the stage', async () => {
    const page = await open(browser, server);
    const start = PNG.read(await page.screenshot({ path: join(shots, 'start.png') }));
    assert.ok(colours(start) > 50, `the start screen shows ${colours(start)} colours`);
    // The page keeps the progress and plays the start screen's song without a word of trouble.
    const warnings = (await readTrace(page)).filter((e) => e.event === 'log' && e.level !== 'info');
    assert.deepEqual(warnings, []);
    await openStage(page);
    await waitForTrace(page, (e) => e.event === 'active' && e.path.endsWith('HintPanel/Mic') && e.active);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a held record button records the fake microphone and plays it back at pitch 1.3 with the dance', async () => {
    const page = await open(browser, server);
    const { index } = await openStage(page);
    // The microphone was asked for on the panel's tap; the hint shows it once the browser allows it.
    await waitForTrace(page, (e) => e.event === 'active' && e.path.endsWith('HintPanel/Mic') && e.active, { after: index });
    await waitForTrace(page, (e) => e.event === 'active' && e.path === 'StageUI' && e.active, { after: index });
    // The example voice speaks after 2 s of quiet and loops: a 4 s hold hears some of it.
    await hold(page, designPosition('Game', 'StageUI/RecordButton'), 4000);
    const { line: replay } = await waitForTrace(page, (e) => e.event === 'replay');
    assert.ok(replay.loudness > -45, `the recording is loud enough to be a voice (${replay.loudness} LUFS)`);
    const trace = await readTrace(page);
    const started = trace.find((e) => e.event === 'mic' && e.action === 'start');
    assert.ok(started, 'the microphone recorded');
    const played = trace.find((e) => e.event === 'play' && e.clip === 'Microphone');
    assert.ok(played, 'the recording played');
    assert.equal(played.pitch, 1.3);
    assert.ok(trace.some((e) => e.event === 'trigger' && e.name === 'Dance'), 'Bibo danced');
    await page.screenshot({ path: join(shots, 'stage.png') });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the camera\'s picture, saved from the share sheet, is a browser download of the stage', async () => {
    const page = await open(browser, server);
    await openStage(page);
    const { index } = await waitForTrace(page, (e) => e.event === 'active' && e.path === 'StageUI' && e.active);
    await tap(page, designPosition('Game', 'StageUI/ShareButton'));
    const { index: shown } = await waitForTrace(page, (e) => e.event === 'spawn' && e.path === 'ShareSheet', { after: index });
    const download = page.waitForEvent('download');
    await tap(page, designPosition('template:share_sheet', 'SaveButton'));
    const saved = await download;
    assert.match(saved.suggestedFilename(), /^Bibo \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/);
    const picture = PNG.read(readFileSync(await saved.path()));
    assert.deepEqual([picture.width, picture.height], [1920, 1080]);
    assert.ok(colours(picture) > 50, `the picture shows ${colours(picture)} colours`);
    await waitForTrace(page, (e) => e.event === 'log' && e.text === 'Share result: Shared, selected app: Pictures', { after: shown });
    // Nothing kept in the page's own file system.
    const kept = await page.evaluate(() => FS.analyzePath('/home/web_user/Pictures').exists);
    assert.equal(kept, false);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the Arabic letters deck draws its first card with its shaped name', async () => {
    const page = await open(browser, server);
    await openStage(page);
    await waitForTrace(page, (e) => e.event === 'active' && e.path === 'StageUI' && e.active);
    await tap(page, designPosition('Game', 'StageUI/MenuButton'));
    const { index } = await waitForTrace(page, (e) => e.event === 'scene' && e.name === 'MainMenu1');
    await tap(page, designPosition('MainMenu1', 'UI/ArAlfaScene'));
    const { index: deck } = await waitForTrace(page, (e) => e.event === 'scene' && e.name === 'Ar Alphabit', { after: index });
    // The arrows show once the first card's letter and word have been said.
    await waitForTrace(page, (e) => e.event === 'active' && e.path === 'CardsUI/NextBtn' && e.active, { after: deck });
    const card = PNG.read(await page.screenshot({ path: join(shots, 'arabic-deck.png') }));
    assert.ok(colours(card) > 50, `the deck shows ${colours(card)} colours`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('coins earned online survive a reload of the page', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    let page = await open(browser, server, { context });
    await openStage(page);
    // 10 coins after 31 s online.
    await waitForTrace(page, (e) => e.event === 'store' && e.key === 'coins' && e.value === 10, { timeout: 45000 });
    await page.reload();
    await waitForTrace(page, (e) => e.event === 'scene' && e.name === 'Start');
    await openStage(page);
    // The next 10 come on top of the 10 kept.
    const { line } = await waitForTrace(page, (e) => e.event === 'store' && e.key === 'coins', { timeout: 45000 });
    assert.equal(line.value, 20);
    await context.close();
  });

  test('a link asks for the parental gate, and past the gate the grown-ups\' corner opens its links in a new tab', async () => {
    const page = await open(browser, server);
    await openStage(page);
    await waitForTrace(page, (e) => e.event === 'active' && e.path === 'StageUI' && e.active);
    await tap(page, designPosition('Game', 'StageUI/MenuButton'));
    const { index } = await waitForTrace(page, (e) => e.event === 'scene' && e.name === 'MainMenu1');
    const tabs = [];
    page.context().on('page', (p) => tabs.push(p));
    // Nothing leaves the machine: the new tab's address is answered here.
    await page.context().route((url) => !url.href.startsWith(server.url), (route) => route.fulfill({ body: 'outside' }));
    // As a grown-up would: the keys the question names, each answered by its click.
    const passGate = async (after) => {
      const { line: gate, index: shown } = await waitForTrace(page, (e) => e.event === 'gate' && e.state === 'shown', { after });
      assert.equal(gate.digits.length, 3, gate.question);
      let seen = shown;
      for (const d of gate.digits) {
        await tap(page, designPosition('template:parental_gate', `Keypad/Key${d}`));
        seen = (await waitForTrace(page, (e) => e.event === 'click', { after: seen + 1 })).index;
      }
      return (await waitForTrace(page, (e) => e.event === 'gate' && e.state === 'passed', { after: shown })).index;
    };
    // The menu's store tile asks; cancelled, it opens nothing.
    await tap(page, designPosition('MainMenu1', 'UI/installGameScene'));
    const { index: asked } = await waitForTrace(page, (e) => e.event === 'gate' && e.state === 'shown', { after: index });
    await tap(page, designPosition('template:parental_gate', 'Cancel'));
    const { index: cancelled } = await waitForTrace(page, (e) => e.event === 'gate' && e.state === 'cancelled', { after: asked });
    assert.equal(tabs.length, 0, 'nothing opens before the gate is passed');
    await tap(page, designPosition('MainMenu1', 'UI/ParentsButton'));
    const passed = await passGate(cancelled);
    assert.equal(tabs.length, 0, 'the gate opened nothing');
    const { index: corner } = await waitForTrace(page, (e) => e.event === 'active' && e.path === 'ParentsUI' && e.active,
                                                 { after: passed });
    await tap(page, designPosition('MainMenu1', 'ParentsUI/AppsTab'));
    await waitForTrace(page, (e) => e.event === 'click' && e.object === 'AppsTab', { after: corner });
    // Past the gate, the corner's links open without asking again for a while.
    await tap(page, designPosition('MainMenu1', 'ParentsUI/AppsPage/GroupButton'));
    for (let i = 0; i < 50 && !tabs.length; i++) await page.waitForTimeout(100);
    assert.equal(tabs.length, 1, 'the group page opened in a new tab');
    await tabs[0].waitForLoadState();
    assert.match(tabs[0].url(), /^https:\/\/[^/]+\/groups\//);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

describe('with the microphone refused', () => {
  let browser;
  before(async () => { browser = await launch({ micAnswer: 'deny' }); });
  after(async () => { await browser.close(); });

  test('the stage shows the crossed-out microphone and records nothing', async () => {
    const page = await open(browser, server);
    const { index } = await openStage(page);
    await waitForTrace(page, (e) => e.event === 'active' && e.path.endsWith('HintPanel/NoMic') && e.active, { after: index });
    await waitForTrace(page, (e) => e.event === 'active' && e.path === 'StageUI' && e.active, { after: index });
    await hold(page, designPosition('Game', 'StageUI/RecordButton'), 1000);
    const trace = await readTrace(page);
    assert.ok(!trace.some((e) => e.event === 'mic'), 'nothing was recorded');
    await page.close();
  });
});

describe('with sound only after the first tap, as browsers keep it', () => {
  let browser;
  before(async () => { browser = await launch({ soundAfterTap: true }); });
  after(async () => { await browser.close(); });

  test('the page\'s speakers stay silent until the child\'s first tap, and play from it', async () => {
    const page = await open(browser, server);
    const speakers = () => peek(page, `(() => {
      const context = Module.SDL2.audioContext;
      return { state: context.state, time: context.currentTime, tapped: navigator.userActivation.hasBeenActive };
    })()`);
    // The app has started the start screen's song; the browser holds the speakers' clock at 0: no
    // sample has played.
    await waitForTrace(page, (e) => e.event === 'play');
    assert.deepEqual(await speakers(), { state: 'suspended', time: 0, tapped: false });
    await tap(page, designPosition('Start', 'UI/StartButton'));
    let now = await speakers();
    for (let i = 0; i < 600 && (now.state !== 'running' || now.time === 0); i++, now = await speakers()) await page.waitForTimeout(100);
    assert.equal(now.state, 'running', 'the tap let the speakers play');
    assert.ok(now.time > 0, 'samples played after the tap');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

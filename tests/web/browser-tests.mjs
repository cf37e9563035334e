// The browser build in Debian's Chromium (headless, WebGL 2 in software through SwiftShader),
// driven by puppeteer-core: the start screen shows, a scripted play wins level 1, a reload
// resumes at the stored level from IndexedDB, a save outlives a tab that dies before IndexedDB
// has it, a tap and a quick tap both press a button, a script plays to the desktop game's state
// digest, levels past thirty are the desktop's bytes, a desktop recording replays to its digest,
// a second tab waits for the first, every button lies clear of the banner on phones at pixel
// ratios 2 and 3, a hidden page is silent and comes back under a pause screen, a too old browser
// is told so, the game starts offline after one visit and after an update behind a caching host.
// Usage: node browser-tests.mjs SITE_URL SITE_FOLDER (WELDRUN_WEB_SHOTS=DIR keeps screenshots of the phones)
import puppeteer from 'puppeteer-core';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, symlinkSync, utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const site = process.argv[2];
const siteFolder = process.argv[3]; // the built site on disk (the update test deploys copies of it)
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const chromium = process.env.WELDRUN_CHROMIUM || '/usr/bin/chromium';
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
const phone = {width: 540, height: 960, deviceScaleFactor: 1};
const startButton = {x: 270, y: 522}; // CSS pixels of the START button at that size
const startYellow = [395, 522];    // a point of the button away from its label
// Generous: the software renderer under a loaded CI machine can take minutes to load a level.
const cLoadTimeout = 180000;

const browser = await puppeteer.launch({executablePath: chromium, headless: 'new', args});

// A page in a fresh profile (no saves, no offline copy), logging the game's errors.
async function freshPage(viewport = phone) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.warnings = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.text().includes('[error]')) page.errors.push(message.text());
    if (message.type() === 'warn' || message.type() === 'warning') page.warnings.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport(viewport);
  return page;
}

// Opens the page and waits until the game's start screen is up (loading screen closed).
async function openGame(page, query = '') {
  await page.goto(site + query, {waitUntil: 'load'});
  await page.waitForFunction(() => window.weldrun && (window.weldrun.firstFrameMs() !== null || window.weldrun.failed()),
                             {timeout: cLoadTimeout});
  assert.equal(await page.evaluate(() => window.weldrun.failed()), false, 'the game started');
  await waitForStartScreen(page);
}

// The first level is in play and the loading screen is down. (In the first frames of start-up
// the loading screen has not opened yet, so "down" alone is not enough.)
async function waitForStartScreen(page) {
  await page.waitForFunction(() => {
    const state = window.weldrun.state();
    return state.loadingScreen === false && state.level && state.level.state === 'Playing';
  }, {timeout: cLoadTimeout, polling: 100});
}

const state = (page) => page.evaluate(() => window.weldrun.state());
const frameStats = (page) => page.evaluate(() => window.weldrun.frameStats());

// Buttons drawn under the banner's band or off the screen, from the state dump's UI rects.
function buttonsUnderTheBanner(ui) {
  const band = ui.items.find((item) => item.path.endsWith('BannerArea/WhiteArea'));
  assert.ok(band, 'the banner area is drawn');
  const [left, bottom, right, top] = ui.screen;
  assert.ok(Math.abs(band.rect[1] - bottom) < 0.5, 'the band lies along the bottom edge');
  return ui.items.filter((item) => item.button && item.drawn !== false).filter((item) => {
    const [x0, y0, x1, y1] = item.rect;
    return y0 < band.rect[3] - 0.5 || x0 < left - 0.5 || x1 > right + 0.5 || y1 > top + 0.5;
  }).map((item) => item.path);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The colour of screenshot pixels, decoded by the browser itself.
async function pixels(page, points) {
  const png = await page.screenshot({encoding: 'base64'});
  const reader = await browser.newPage();
  const colours = await reader.evaluate(async (data, points) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, png, points);
  await reader.close();
  return colours;
}

const tests = {
  async 'the start screen shows the sky and the START button'() {
    const page = await freshPage();
    const encodings = {};
    page.on('response', (response) => {
      const name = new URL(response.url()).pathname.split('/').pop();
      encodings[name] = response.headers()['content-encoding'] || 'none';
    });
    await openGame(page);
    // Chromium asks for brotli over HTTPS only: here gzip.
    for (const file of ['weldrun.wasm', 'weldrun.data', 'weldrun.js'])
      assert.ok(['br', 'gzip'].includes(encodings[file]), `${file} comes compressed, not ${encodings[file]}`);
    assert.deepEqual(page.warnings.filter((text) => text.includes('[info]')), [], 'information is no warning');
    await sleep(500);
    const [sky, start, belowStart] = await pixels(page, [[12, 12], startYellow, [startButton.x, 600]]);
    assert.ok(sky[2] > 150 && sky[2] > sky[0] + 30, `sky blue at the top corner, got rgb(${sky})`);
    assert.ok(start[0] > 200 && start[1] > 150 && start[2] < 120, `START yellow where it belongs, got rgb(${start})`);
    assert.notDeepEqual(belowStart, start, 'the yellow stays on the button');
    assert.deepEqual(page.errors, []);
    const frames = await page.evaluate(() => window.weldrun.frameStats());
    assert.ok(frames.frames > 10, 'the game keeps drawing frames');
    await page.browserContext().close();
  },

  async 'a scripted play taps START, steers and wins level 1'() {
    const page = await freshPage();
    const script = JSON.stringify({actions: [
      {at: 1.5, tap: 'StartButton'},
      {at: 1.7, drag: {finger: 0, from: [540, 600], to: [545, 600], duration: 36.0}},
    ]});
    await openGame(page, '?fixed-dt=0.0166667&steps=8&script=' + encodeURIComponent(script));
    await page.waitForFunction(() => window.weldrun.state().level.state === 'Won', {timeout: 240000, polling: 250});
    const won = await state(page);
    assert.equal(won.level.level, 1, 'level 1 was the one won');
    assert.equal(won.character.started, true);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  },

  async 'a reload resumes at the stored level from IndexedDB'() {
    const page = await freshPage();
    // The level command waits for the start screen: under load the game may still be starting
    // at 1 s of game time, and then the command is refused.
    const script = JSON.stringify({actions: [{wait: 'StartButton'}, {at: 0.2, command: 'level', argument: '3'}]});
    await openGame(page, '?script=' + encodeURIComponent(script));
    await page.waitForFunction(() => window.weldrun.state().level.level === 3, {timeout: cLoadTimeout, polling: 100});
    await page.waitForFunction(() => window.weldrun.storageIdle(), {timeout: 30000});
    await sleep(500);
    await page.goto(site, {waitUntil: 'load'});
    await page.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: cLoadTimeout});
    await waitForStartScreen(page);
    const resumed = await state(page);
    assert.equal(resumed.level.level, 3, 'the stored level came back from IndexedDB');
    assert.equal(resumed.character.started, false, 'at the start screen');
    await page.browserContext().close();
  },

  async 'a held tap and a quick tap on START both start the run'() {
    for (const quick of [false, true]) {
      const page = await freshPage();
      await openGame(page);
      await sleep(2000); // the start screen's buttons fade in
      if (quick) {
        // Down and up within one frame: a quick tap still counts.
        await page.evaluate(({x, y}) => {
          const canvas = document.getElementById('canvas');
          for (const type of ['mousedown', 'mouseup'])
            canvas.dispatchEvent(new MouseEvent(type, {clientX: x, clientY: y, button: 0, bubbles: true}));
        }, startButton);
      } else {
        await page.mouse.move(startButton.x, startButton.y);
        await page.mouse.down();
        await sleep(150);
        await page.mouse.up();
      }
      await page.waitForFunction(() => window.weldrun.state().character.started === true, {timeout: 10000, polling: 50})
        .catch(() => assert.fail(`the ${quick ? 'quick' : 'held'} tap did not start the run`));
      await page.browserContext().close();
    }
  },

  // The browser steps the game 1/60 s at a time like the desktop, whatever its frame rate: one
  // script and seed play to the same state in both (the desktop game is WELDRUN_NATIVE).
  async 'a script plays to the same state digest as on the desktop'() {
    const native = process.env.WELDRUN_NATIVE;
    if (!native) return console.log('     (skipped: WELDRUN_NATIVE names no desktop game)');
    const script = {seed: 4321, screen: {width: phone.width, height: phone.height, dpi: 96}, actions: [
      {wait: 'StartButton'},
      {at: 0.5, tap: 'StartButton'},
      {at: 0.8, drag: {finger: 0, from: [270, 600], to: [380, 600], duration: 2.0}},
      {at: 3.0, drag: {finger: 0, from: [380, 600], to: [200, 600], duration: 2.0}},
      {at: 6.0, command: 'quit'},
    ]};
    const work = mkdtempSync(join(tmpdir(), 'weldrun-digest-'));
    try {
      writeFileSync(join(work, 'script.json'), JSON.stringify(script));
      execFileSync(native, ['--headless', '--frames', '100000', '--data-dir', join(work, 'data'), '--script',
                            join(work, 'script.json'), '--dump-state', join(work, 'dump.json')], {stdio: 'ignore'});
      const desktop = JSON.parse(readFileSync(join(work, 'dump.json'), 'utf8'));
      const page = await freshPage();
      await openGame(page, '?script=' + encodeURIComponent(JSON.stringify(script)));
      await page.waitForFunction(() => window.weldrun.ended(), {timeout: cLoadTimeout, polling: 100});
      const browserState = await state(page);
      assert.ok(browserState.character.started, 'the run started');
      assert.equal(browserState.digest, desktop.digest);
      await page.browserContext().close();
    } finally {
      rmSync(work, {recursive: true, force: true});
    }
  },

  // Levels past thirty from a seed: the browser build makes the same bytes as the desktop's
  // generator (weldrun_levels, built beside the desktop game), a 64-bit seed and a steeper curve too.
  async 'generated levels are byte for byte the desktop\'s for the same seed'() {
    const native = process.env.WELDRUN_NATIVE;
    if (!native) return console.log('     (skipped: WELDRUN_NATIVE names no desktop game)');
    const page = await freshPage();
    await page.goto(site, {waitUntil: 'load'});
    await page.waitForFunction(() => window.weldrun && (window.weldrun.firstFrameMs() !== null || window.weldrun.failed()),
                               {timeout: cLoadTimeout});
    for (const [first, last, seed, steepness] of [[31, 40, '7', 1], [125, 130, '123456789012', 2]]) {
      const printed = execFileSync(join(dirname(native), 'weldrun_levels'), [
        '--generate', `${first}-${last}`, '--seed', seed, '--steepness', String(steepness), '--digest',
        '--curve', join(root, 'content', 'levelgen', 'Curve.json'), '--themes', join(root, 'content', 'levelgen', 'Themes.json'),
      ], {encoding: 'utf8'});
      const desktop = [...printed.matchAll(/^level (\d+): ([^,]+), .*, (\d+) bytes, digest ([0-9a-f]+)$/gm)]
        .map(([, level, name, bytes, digest]) => ({level: Number(level), name, bytes: Number(bytes), digest}));
      assert.equal(desktop.length, last - first + 1, `the desktop made levels ${first}-${last}:\n${printed}`);
      const inBrowser = await page.evaluate((...a) => window.weldrun.generatedLevels(...a), first, last, seed, steepness);
      assert.deepEqual(inBrowser, desktop, `levels ${first}-${last} of seed ${seed}`);
    }
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  },

  // A recording made on the desktop, from saved progress, replays in the browser from its copies
  // (fetched from beside it) to the desktop session's digest, in a data folder of its own.
  async 'a desktop recording replays to its digest'() {
    const native = process.env.WELDRUN_NATIVE;
    if (!native) return console.log('     (skipped: WELDRUN_NATIVE names no desktop game)');
    const work = mkdtempSync(join(tmpdir(), 'weldrun-recording-'));
    try {
      const run = (name, script, extra = []) => {
        writeFileSync(join(work, name), JSON.stringify(script));
        execFileSync(native, ['--headless', '--frames', '100000', '--data-dir', join(work, 'data'), '--script',
                              join(work, name), '--dump-state', join(work, 'dump.json'), ...extra], {stdio: 'ignore'});
      };
      run('earlier.json', {actions: [{at: 0.5, command: 'money', argument: '300'}, {at: 1.0, command: 'quit'}]});
      run('play.json', {seed: 99, screen: {width: phone.width, height: phone.height, dpi: 96}, actions: [
        {wait: 'StartButton'},
        {at: 0.5, tap: 'StartButton'},
        {at: 0.8, drag: {finger: 0, from: [270, 600], to: [360, 600], duration: 1.5}},
        {at: 2.6, drag: {finger: 0, from: [360, 600], to: [220, 600], duration: 2.0}},
        {at: 5.5, command: 'quit'},
      ]}, ['--record', join(work, 'rec.json')]);
      const desktop = JSON.parse(readFileSync(join(work, 'dump.json'), 'utf8'));
      assert.ok(desktop.upgrades.money >= 300, 'the session began from saved progress');
      const files = {};
      for (const name of ['rec.json', 'rec.json.remote-config.json', 'rec.json.preferences.json'])
        files[name] = readFileSync(join(work, name), 'utf8');

      // On another screen than the recording's: the replay keeps the recorded one.
      const page = await freshPage({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      const warnings = [];
      page.on('console', (message) => { if (message.text().includes('[warning]')) warnings.push(message.text()); });
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        const path = new URL(request.url()).pathname;
        const name = path.split('/').pop();
        if (path.includes('/replay/') && name in files)
          return request.respond({status: 200, contentType: 'application/json', body: files[name]});
        return request.continue();
      });
      await openGame(page, '?script=replay/rec.json');
      await page.waitForFunction(() => window.weldrun.ended(), {timeout: cLoadTimeout, polling: 100});
      const browserState = await state(page);
      if (process.env.WELDRUN_WEB_SHOTS) await page.screenshot({path: join(process.env.WELDRUN_WEB_SHOTS, 'replay-390x844@3x.png')});
      if (process.env.WELDRUN_WEB_TEST_VERBOSE) console.log(warnings.join('\n'));
      assert.equal(browserState.digest, desktop.digest);
      assert.deepEqual(warnings.filter((text) => /no longer as recorded|another build or content/.test(text)), [],
                       'the replay kept to the recording, on the same content');
      assert.deepEqual(page.errors, []);
      assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('weldrun-file:'))),
                       [], 'the replay keeps no save of its own in the player\'s storage');
      await page.browserContext().close();
    } finally {
      rmSync(work, {recursive: true, force: true});
    }
  },

  async 'a second tab says the game is open elsewhere, and plays once the first is closed'() {
    const first = await freshPage();
    await openGame(first);
    const second = await first.browserContext().newPage();
    await second.setViewport(phone);
    await second.goto(site, {waitUntil: 'load'});
    await second.waitForFunction(() => !document.getElementById('problem').hidden, {timeout: 30000});
    const text = await second.evaluate(() => document.getElementById('problem-text').textContent);
    assert.match(text, /already open in another tab/);
    assert.equal(await second.evaluate(() => !!window.weldrun && window.weldrun.firstFrameMs() !== null), false,
                 'the second tab does not play');
    await first.close();
    await second.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null,
                                 {timeout: cLoadTimeout});
    await second.browserContext().close();
  },

  // Real phones' pixel ratios: the band is 50 CSS pixels, every button lies above it (start
  // screen, win panel) and the drawing buffer's ratio is capped at 2. A phone on its side is
  // asked to turn upright, and the game waits.
  async 'every button lies clear of the banner at pixel ratios 2 and 3'() {
    const shots = process.env.WELDRUN_WEB_SHOTS;
    for (const screen of [{width: 390, height: 844, deviceScaleFactor: 3}, {width: 820, height: 1180, deviceScaleFactor: 2}]) {
      const name = `${screen.width}x${screen.height}@${screen.deviceScaleFactor}x`;
      const page = await freshPage({...screen, isMobile: true, hasTouch: true});
      const script = JSON.stringify({actions: [{wait: 'StartButton'}, {at: 2.5, command: 'win'}]});
      await openGame(page, '?script=' + encodeURIComponent(script));
      await page.waitForFunction(() => window.weldrun.state().ads.bannerShown && window.weldrun.state().ui.items.some(
        (item) => item.path.endsWith('BannerArea/WhiteArea') && item.rect[3] > item.rect[1]), {timeout: cLoadTimeout, polling: 100});
      await sleep(200);
      const stats = await frameStats(page);
      assert.ok(stats.pixelRatio <= 2, `${name}: the drawing buffer's ratio ${stats.pixelRatio} is capped at 2`);
      const start = await state(page);
      const band = start.ui.items.find((item) => item.path.endsWith('BannerArea/WhiteArea'));
      const cssHeight = (band.rect[3] - band.rect[1]) * stats.drawable[1] / (start.ui.screen[3] - start.ui.screen[1]) /
                        stats.pixelRatio;
      assert.ok(Math.abs(cssHeight - 50) < 1, `${name}: the band is 50 CSS pixels tall, not ${cssHeight}`);
      assert.deepEqual(buttonsUnderTheBanner(start.ui), [], `${name}: the start screen's buttons`);
      if (shots) await page.screenshot({path: join(shots, `start-${name}.png`)});
      await page.waitForFunction(() => window.weldrun.state().level.state === 'Won', {timeout: cLoadTimeout, polling: 100});
      await sleep(2000); // the win panel fades in
      assert.deepEqual(buttonsUnderTheBanner((await state(page)).ui), [], `${name}: the win panel's buttons`);
      if (shots) await page.screenshot({path: join(shots, `win-${name}.png`)});
      assert.deepEqual(page.errors, []);
      await page.browserContext().close();
    }
    const page = await freshPage({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(site, {waitUntil: 'load'});
    await page.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: cLoadTimeout});
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex',
                 'a phone on its side is asked to turn upright');
    assert.equal((await frameStats(page)).held, true, 'and the game waits');
    if (shots) await page.screenshot({path: join(shots, 'turned-844x390@3x.png')});
    await page.browserContext().close();
  },

  // Another tab in front: the sound's context is suspended and the game pauses for the hidden
  // page, the character standing where it was; back in front, the game waits under the page's
  // pause screen for a tap, which brings both back and the run goes on from where it stopped.
  async 'a hidden page is silent and comes back under a tap-to-continue screen'() {
    const page = await freshPage();
    await openGame(page);
    await sleep(1500);
    await page.mouse.click(startButton.x, startButton.y); // the first gesture starts the sound and the run
    await page.waitForFunction(() => window.weldrun.frameStats().sound === 'running', {timeout: 10000, polling: 50});
    const other = await page.browserContext().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 10000, polling: 50});
    await sleep(500);
    const hidden = await frameStats(page);
    if (process.env.WELDRUN_WEB_TEST_VERBOSE) console.log(JSON.stringify(hidden));
    assert.equal(hidden.sound, 'suspended', 'a hidden page is silent');
    assert.equal(hidden.held, true, 'the page holds the game');
    const away = await state(page);
    assert.deepEqual(away.level.pausedFor, ['HiddenPage'], 'the game pauses for the hidden page');
    const hiddenAt = away.character.position[2];
    await sleep(1000);
    assert.equal((await state(page)).character.position[2], hiddenAt, 'the run stands still while the page is hidden');
    await page.bringToFront();
    await page.waitForFunction(() => !document.getElementById('paused').hidden, {timeout: 10000, polling: 50});
    await sleep(500);
    // Shown again, the frames run on (the pause screen is drawn over the game) but the run waits.
    const back = await state(page);
    assert.deepEqual([back.level.paused, back.level.pausedFor], [true, ['PauseScreen']],
                     'shown again, the game waits under the pause screen');
    const distance = back.character.position[2];
    assert.ok(Math.abs(distance - hiddenAt) < 0.25, `the character stands where the page was hidden (${hiddenAt}), not at ${distance}`);
    await sleep(500);
    const waited = await state(page);
    assert.ok(waited.frame > back.frame, 'the frames run under the pause screen');
    assert.equal(waited.character.position[2], distance, 'and the run waits for the tap');
    assert.equal((await frameStats(page)).sound, 'suspended');
    await page.mouse.click(startButton.x, startButton.y);
    await page.waitForFunction(() => window.weldrun.frameStats().sound === 'running' && !window.weldrun.frameStats().held,
                               {timeout: 10000, polling: 50});
    await page.waitForFunction((z) => window.weldrun.state().character.position[2] > z, {timeout: 10000, polling: 50},
                               distance);
    const resumed = await state(page);
    assert.deepEqual([resumed.level.paused, resumed.level.pausedFor], [false, []], 'the tap lets the run go on');
    assert.ok(resumed.character.position[2] < distance + 3, `it goes on from where it stopped, not ${resumed.character.position[2]}`);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  },

  // The copy to IndexedDB comes some milliseconds after the save is written; a tab that dies in
  // between (here IndexedDB refuses every write) still keeps the save.
  async 'a save outlives a tab that dies before IndexedDB has it'() {
    const page = await freshPage();
    await page.evaluateOnNewDocument(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('the tab is gone', 'AbortError'); };
    });
    const script = JSON.stringify({actions: [{wait: 'StartButton'}, {at: 0.2, command: 'level', argument: '4'}]});
    await openGame(page, '?script=' + encodeURIComponent(script));
    await page.waitForFunction(() => window.weldrun.state().level.level === 4, {timeout: cLoadTimeout, polling: 100});
    const fresh = await page.browserContext().newPage(); // a tab of its own, whose IndexedDB works
    await page.close();
    await fresh.setViewport(phone);
    await fresh.goto(site, {waitUntil: 'load'});
    await fresh.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: cLoadTimeout});
    await waitForStartScreen(fresh);
    assert.equal((await state(fresh)).level.level, 4, 'the level saved before the tab died');
    await fresh.browserContext().close();
  },

  async 'a browser without wasm exceptions or tail calls is told it is too old'() {
    const page = await freshPage();
    await page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
    await page.goto(site, {waitUntil: 'load'});
    const text = await page.$eval('#problem-text', (element) => element.textContent);
    assert.match(text, /too old/);
    assert.match(text, /Chrome or Edge 112, Firefox 121 or Safari 18\.2/);
    await page.browserContext().close();
  },

  // A host that lets browsers keep every file 90 s: a second build deployed over the first is
  // taken whole into the offline copy, and it starts offline.
  async 'an update behind a caching host starts offline'() {
    if (!siteFolder) return console.log('     (skipped: no site folder given)');
    const work = mkdtempSync(join(tmpdir(), 'weldrun-update-'));
    let server = null;
    try {
      const first = join(work, 'first'), second = join(work, 'second'), live = join(work, 'live');
      cpSync(siteFolder, first, {recursive: true});
      cpSync(siteFolder, second, {recursive: true});
      // The second build: the same game under another build id (every file that names it).
      const oldId = /var BUILD = '([0-9a-f]+)'/.exec(readFileSync(join(first, 'page.js'), 'utf8'))[1];
      const newId = oldId.split('').reverse().join('');
      // (Uploaded later than the first: a browser that asks whether a file changed is told so.)
      const later = Date.now() / 1000 + 60;
      for (const file of ['index.html', 'page.js', 'sw.js']) {
        writeFileSync(join(second, file), readFileSync(join(second, file), 'utf8').replaceAll(oldId, newId));
        utimesSync(join(second, file), later, later);
        rmSync(join(second, file + '.gz'), {force: true});
        rmSync(join(second, file + '.br'), {force: true});
      }
      symlinkSync(first, live);
      server = spawn('python3', [join(root, 'scripts', 'web-serve.py'), '--root', live, '--port', '0', '--max-age', '90']);
      const url = await new Promise((resolve, reject) => {
        server.stdout.on('data', (data) => {
          const found = /http:\/\/\S+/.exec(String(data));
          if (found) resolve(found[0]);
        });
        server.on('exit', () => reject(new Error('the caching server did not start')));
      });
      const page = await freshPage();
      const cached = (id) => page.waitForFunction(async (id) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'weldrun-' + id;
      }, {timeout: cLoadTimeout, polling: 200}, id);
      await page.goto(url, {waitUntil: 'load'});
      await page.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: cLoadTimeout});
      await cached(oldId);
      if (process.env.WELDRUN_WEB_TEST_VERBOSE) console.log('     the first build is in the offline copy');
      rmSync(live);
      symlinkSync(second, live); // the new build goes up
      await page.reload({waitUntil: 'load'});
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
      await cached(newId);
      if (process.env.WELDRUN_WEB_TEST_VERBOSE) console.log('     the second build is in the offline copy');
      await page.setOfflineMode(true);
      await page.reload({waitUntil: 'load'});
      await page.waitForFunction(() => window.weldrun && (window.weldrun.firstFrameMs() !== null || window.weldrun.failed()),
                                 {timeout: cLoadTimeout});
      assert.equal(await page.evaluate(() => window.weldrun.build), newId, 'offline, the new build starts');
      assert.equal(await page.evaluate(() => window.weldrun.failed()), false);
      assert.equal(await page.$eval('#problem', (element) => element.hidden), true, 'no problem shown');
      await page.browserContext().close();
    } finally {
      if (server) server.kill();
      rmSync(work, {recursive: true, force: true});
    }
  },

  async 'the game starts offline after one visit'() {
    const page = await freshPage();
    await openGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.some((name) => name === 'weldrun-' + window.weldrun.build);
    }, {timeout: cLoadTimeout, polling: 200});
    await page.setOfflineMode(true);
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: cLoadTimeout});
    assert.equal(await page.evaluate(() => window.weldrun.failed()), false);
    await page.browserContext().close();
  },
};

let failed = 0;
const only = process.env.WELDRUN_WEB_TEST;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  try {
    await test();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
    if (process.env.WELDRUN_WEB_TEST_VERBOSE) console.log(error.stack);
  }
}
await browser.close();
process.exit(failed ? 1 : 0);

// Measures the browser build for scripts/web-budget.sh: the time from opening the page to the
// game's first frame, and, over some seconds of play at the start screen, the real frame
// interval (requestAnimationFrame to requestAnimationFrame), the game's own share of it (its
// steps and drawing calls) and the rest (the GPU's work and the browser's), at each screen
// asked for. Prints one JSON line per screen.
// Usage: node budget.mjs SITE_URL [WIDTHxHEIGHT@RATIO[:QUALITY] ...] (default 540x960@1 390x844@3)
import puppeteer from 'puppeteer-core';

const cMeasureMs = 6000;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: process.env.WELDRUN_CHROMIUM || '/usr/bin/chromium',
                                        headless: 'new', args});
const screens = process.argv.length > 3 ? process.argv.slice(3) : ['540x960@1', '390x844@3'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

for (const screen of screens) {
  const match = /^(\d+)x(\d+)@([\d.]+)(?::(\d+))?$/.exec(screen);
  if (!match) throw new Error(`not a screen: ${screen} (WIDTHxHEIGHT@RATIO[:QUALITY])`);
  const [, width, height, ratio, quality] = match;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio),
                          isMobile: true, hasTouch: true});
  await page.goto(process.argv[2] + (quality !== undefined ? `?quality=${quality}` : ''), {waitUntil: 'load'});
  await page.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: 120000});
  const firstFrameMs = await page.evaluate(() => window.weldrun.firstFrameMs());
  await page.waitForFunction(() => window.weldrun.state().loadingScreen === false, {timeout: 180000, polling: 500});
  await sleep(3000); // the render quality settles
  const before = await page.evaluate(() => window.weldrun.frameStats());
  await sleep(cMeasureMs);
  const after = await page.evaluate(() => window.weldrun.frameStats());
  const frames = after.frames - before.frames;
  const intervalMs = (after.totalIntervalMs - before.totalIntervalMs) / Math.max(frames, 1);
  const gameMs = (after.totalFrameMs - before.totalFrameMs) / Math.max(frames, 1);
  console.log(JSON.stringify({screen, firstFrameMs, frames, intervalMs, fps: 1000 / intervalMs, gameMs,
                              restMs: intervalMs - gameMs, quality: after.quality, pixelRatio: after.pixelRatio,
                              sceneScale: after.sceneScale, sceneSamples: after.sceneSamples,
                              drawable: after.drawable, drawCalls: after.drawCalls}));
  await context.close();
}
await browser.close();

// Measures the browser build for scripts/web-budget.sh: the time from opening the page to the
// game's first frame, and the cost of a frame over the first seconds of play at the start
// screen. Prints one JSON line. Usage: node budget.mjs SITE_URL
import puppeteer from 'puppeteer-core';

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: process.env.WELDRUN_CHROMIUM || '/usr/bin/chromium',
                                        headless: 'new', args});
const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
await page.goto(process.argv[2], {waitUntil: 'load'});
await page.waitForFunction(() => window.weldrun && window.weldrun.firstFrameMs() !== null, {timeout: 60000});
const firstFrameMs = await page.evaluate(() => window.weldrun.firstFrameMs());
await page.waitForFunction(() => window.weldrun.frameStats().frames >= 600, {timeout: 180000, polling: 500});
const stats = await page.evaluate(() => window.weldrun.frameStats());
console.log(JSON.stringify({firstFrameMs, ...stats}));
await browser.close();

// The page's benchmark (tools/bench): Debian's chromium, headless with the software GPU as the browser
// test starts it, loads a page in fresh contexts and times it through window.rimshot.
//   node page-bench.mjs URL [--runs N] [--seconds S]
// Each run: a new context (an empty cache and store), the milliseconds from the page's script to its
// first frame, then S seconds of frames (a tap at the play control and taps during play, which a page
// without a game ignores) and the page's own frame timer over its last frames. Prints one JSON object.
import { launchChromium } from './launch-chromium.mjs';

const url = process.argv[2];
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const runs = option('--runs', 5);
const seconds = option('--seconds', 4);
const phone = { width: 390, height: 844 };

async function tap(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + x * box.width, box.y + y * box.height);
}

async function timeOneLoad(browser) {
  const context = await browser.newContext({
    viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true
  });
  try {
    const page = await context.newPage();
    await page.goto(url);
    const firstFrame = await page.evaluate(() => window.rimshot.firstFrame);
    await page.waitForTimeout(1000);
    await tap(page, 0.5, 0.715);
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      await page.waitForTimeout(400);
      await tap(page, 0.5, 0.5);
    }
    const frameTime = await page.evaluate(() => window.rimshot.frameTime());
    return { firstFrame, frameMean: frameTime.mean, frameWorst: frameTime.worst, frames: frameTime.frames };
  } finally {
    await context.close();
  }
}

const browser = await launchChromium();
try {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    results.push(await timeOneLoad(browser));
  }
  console.log(JSON.stringify({ url, runs: results }));
} finally {
  await browser.close();
}

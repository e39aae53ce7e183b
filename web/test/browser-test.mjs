// The page's browser test (tools/test web): Debian's chromium, headless with the software GPU, drives the
// page as a phone held upright would, through playwright-core.
//   node browser-test.mjs URL SCREENSHOT.png [--runs N]   (N page loads timed for the benchmark, default 0)
// Prints one line per check and the figures; exits non-zero at the first failed check.
import { launchChromium } from './launch-chromium.mjs';

const [url, screenshotFile] = process.argv.slice(2);
const runsAt = process.argv.indexOf('--runs');
const timedLoads = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 0;
const phone = { width: 390, height: 844 };
const secondsToWait = 90;

function check(condition, what, detail) {
  if (!condition) {
    console.log(`browser-test: FAILED: ${what}${detail === undefined ? '' : ` (${JSON.stringify(detail)})`}`);
    process.exit(1);
  }
  console.log(`browser-test: ok: ${what}`);
}

async function openPage(browser) {
  const context = await browser.newContext({
    viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true
  });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    // The browser's own notice about the sound node SDL plays through is not the page's problem.
    if (message.text().includes('ScriptProcessorNode is deprecated')) {
      return;
    }
    if (message.type() === 'error' || message.type() === 'warning') {
      problems.push(message.text());
    }
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  return { context, page, problems };
}

// Milliseconds from the start of the page's script to the game's first frame.
async function loadToFirstFrame(page) {
  await page.goto(url);
  return page.evaluate(() => window.rimshot.firstFrame);
}

const dump = (page) => page.evaluate(() => window.rimshot.dumpState());

async function waitForState(page, test, what) {
  const until = Date.now() + secondsToWait * 1000;
  let state = await dump(page);
  while (!test(state)) {
    if (Date.now() > until) {
      check(false, what, { mode: state.mode, frames: state.frames });
    }
    await page.waitForTimeout(100);
    state = await dump(page);
  }
  return state;
}

// A tap of the first finger at a place of the canvas, given as fractions of its width and height.
async function tap(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + x * box.width, box.y + y * box.height);
}

const browser = await launchChromium();
try {
  const { context, page, problems } = await openPage(browser);
  const firstLoad = await loadToFirstFrame(page);
  check(firstLoad > 0, `first frame drawn, ${Math.round(firstLoad)} ms after the page's script started`);
  const menu = await waitForState(page, (s) => s.mode === 'Menu' && s.frames > 60, 'the menu is up');
  const canvasPixels = await page.evaluate(() => [canvas.width, canvas.height]);
  check(canvasPixels[0] === 2 * phone.width && canvasPixels[1] === 2 * phone.height,
    `the canvas fills the phone's screen at its pixel ratio (${canvasPixels.join(' x ')})`, canvasPixels);
  const startsBefore = menu.progressData.AccumulativeGameStarts;

  // The play control: the mark in the lower part of the menu's field.
  await tap(page, 0.5, 0.715);
  // A run begins in Start (the first wire is the player's to shoot), then plays.
  const inRun = (s) => s.mode === 'Start' || s.mode === 'Playing';
  const playing = await waitForState(page, inRun, 'a tap on the play control starts a run');
  check(true, `the mode changed from Menu to ${playing.mode}`);
  const wiresBefore = playing.landings + playing.failures;
  await page.waitForTimeout(300);
  await tap(page, 0.5, 0.5);
  const wired = await waitForState(page, (s) => s.landings + s.failures > wiresBefore,
    'a tap during play draws a wire');
  check(true, `a wire was drawn (landings ${wired.landings}, failures ${wired.failures}, mode ${wired.mode})`);
  await page.screenshot({ path: screenshotFile });
  check(true, `screenshot written to ${screenshotFile}`);
  const frameTime = await page.evaluate(() => window.rimshot.frameTime());
  const saved = await dump(page);
  check(saved.progressData.AccumulativeGameStarts === startsBefore + 1, 'the run counted as a game start',
    [startsBefore, saved.progressData.AccumulativeGameStarts]);

  // Everything saved is in IndexedDB once the page's store is done; a reload must find it.
  await page.evaluate(() => window.rimshot.persist());
  await page.reload();
  await page.evaluate(() => window.rimshot.firstFrame);
  const reloaded = await waitForState(page, (s) => s.mode === 'Menu' && s.frames > 10, 'the menu is up again');
  check(reloaded.progressData.AccumulativeGameStarts === saved.progressData.AccumulativeGameStarts &&
    reloaded.progressData.AccumulativeWires === saved.progressData.AccumulativeWires,
    `the progress survived the reload (game starts ${reloaded.progressData.AccumulativeGameStarts}, ` +
    `wires ${reloaded.progressData.AccumulativeWires})`,
    [reloaded.progressData, saved.progressData]);

  // The back key: Escape asks whether to leave, the browser's back button answers no; the yes shows the
  // closing screen, whose play-again control starts the game anew.
  const dialogShown = (s) => s.screens.includes('exitDialog');
  await page.keyboard.press('Escape');
  await waitForState(page, dialogShown, 'Escape asks whether to leave');
  check(true, 'Escape asks whether to leave');
  await page.goBack();
  await waitForState(page, (s) => !dialogShown(s), "the browser's back button answers no");
  check(true, "the browser's back button answers no");
  await page.keyboard.press('Escape');
  await waitForState(page, dialogShown, 'Escape asks again');
  await page.evaluate(() => window.rimshot.press('dialogYes'));
  await page.waitForFunction(() => window.rimshot.closed && !document.getElementById('again').disabled,
    null, { timeout: secondsToWait * 1000 });
  check(true, 'yes shows the closing screen, its play-again control ready once the saves are stored');
  await page.click('#again');
  await page.waitForFunction(() => window.rimshot && window.rimshot.firstFrameAt !== null, null,
    { timeout: secondsToWait * 1000 });
  check(true, 'play again starts the game anew');
  check(problems.length === 0, 'the page logged no error or warning', problems);
  await context.close();

  // The benchmark: fresh loads, each in a new context (an empty cache and store).
  const loads = [];
  for (let i = 0; i < timedLoads; ++i) {
    const fresh = await openPage(browser);
    loads.push(await loadToFirstFrame(fresh.page));
    await fresh.context.close();
  }
  console.log(`browser-test: frame time in the page: last ${frameTime.last.toFixed(2)} ms, ` +
    `mean ${frameTime.mean.toFixed(2)} ms, worst ${frameTime.worst.toFixed(2)} ms over ${frameTime.frames} frames`);
  if (loads.length > 0) {
    loads.sort((a, b) => a - b);
    console.log(`browser-test: page load to first frame, median of ${loads.length}: ` +
      `${Math.round(loads[Math.floor(loads.length / 2)])} ms (${loads.map(Math.round).join(', ')})`);
  }
} finally {
  await browser.close();
}

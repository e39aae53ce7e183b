// Debian's chromium in the new headless mode with a software WebGL (swiftshader), as the browser test and
// the page benchmark both load the page: one launch, so their figures compare.
import { chromium } from 'playwright-core';

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: false, // the flags below choose the new headless mode themselves
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
      '--autoplay-policy=no-user-gesture-required']
  });
}

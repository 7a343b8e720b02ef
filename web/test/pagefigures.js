// The page's figures for scripts/bench-web.sh: what the browser downloads (as sent and as stored),
// when the title's first frame is drawn, and a title frame's time in headless Chromium.
// node pagefigures.js URL DRIVER_FOLDER
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const [url, driverFolder] = process.argv.slice(2);
const puppeteer = require(path.resolve(driverFolder, 'node_modules', 'puppeteer-core'));

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fukami-figures-'));
  const args = ['--headless', '--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--user-data-dir=' + profile, '--lang=en-US'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600});
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.setCacheDisabled', {cacheDisabled: true});
    const sent = {}, names = {};
    client.on('Network.responseReceived', (e) => { names[e.requestId] = new URL(e.response.url).pathname; });
    client.on('Network.loadingFinished', (e) => { sent[names[e.requestId]] = e.encodedDataLength; });
    await page.goto(url + '?lang=en');
    await page.waitForFunction(() => window.Module && Module.frames > 420, {timeout: 60000, polling: 100});
    const figures = await page.evaluate(() => ({first: Module.firstFrame, times: Module.frameTimes.slice(30, 400)}));
    const stored = await page.evaluate(async (files) => {
      const sizes = {};
      for (const file of files) sizes[file] = (await (await fetch(file, {cache: 'no-store'})).arrayBuffer()).byteLength;
      return sizes;
    }, Object.keys(sent));
    console.log('| file | sent | stored |');
    console.log('|---|---|---|');
    let totalSent = 0, totalStored = 0;
    for (const file of Object.keys(sent).sort()) {
      totalSent += sent[file];
      totalStored += stored[file];
      console.log(`| ${file} | ${(sent[file] / 1e6).toFixed(2)} MB | ${(stored[file] / 1e6).toFixed(2)} MB |`);
    }
    console.log(`| all | ${(totalSent / 1e6).toFixed(2)} MB | ${(totalStored / 1e6).toFixed(2)} MB |`);
    const times = figures.times.sort((a, b) => a - b);
    console.log(`\nthe title's first frame: ${Math.round(figures.first)} ms after the page was opened`);
    console.log(`page frame: median ${times[Math.floor(times.length / 2)].toFixed(2)} ms, 90th percentile ` +
      `${times[Math.floor(times.length * 0.9)].toFixed(2)} ms (${times.length} frames)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
})();

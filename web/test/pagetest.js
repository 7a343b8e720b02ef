// Drives the game's page in headless Chromium: the title's pixels against the desktop build's
// screenshot of the same frame, a held key walking the player, the golden recordings verified in
// the page, the mute setting kept across a reload and a browser restart. Prints one line a check
// and "N passed, N failed".
// node pagetest.js URL NATIVE_TITLE.bmp GOLDEN_FOLDER DRIVER_FOLDER [RECORDED.rep]
// (RECORDED.rep: where the recording of the game played in the page is written, with its line
// beside it as RECORDED.line, for the desktop build to verify.)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const [url, nativeTitle, goldenFolder, driverFolder, recordedFile] = process.argv.slice(2);
const puppeteer = require(path.resolve(driverFolder, 'node_modules', 'puppeteer-core'));

// Title frame compared with the desktop's: a channel may differ by this much (the two renderers
// round blending and texture sampling apart; measured: at most 10), and this share of pixels may
// differ by more. The frame-rate readout at the bottom left shows each run's own figures.
const channelTolerance = 12;
const pixelShare = 0.001;
const readout = {x1: 200, y0: 456};
const titleFrame = 120;

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// An uncompressed BMP of 24 or 32 bits as rows of R, G, B from the top.
function readBmp(data) {
  const offset = data.readUInt32LE(10), width = data.readInt32LE(18), rawHeight = data.readInt32LE(22);
  const bits = data.readUInt16LE(28), height = Math.abs(rawHeight);
  const stride = Math.floor((width * bits + 31) / 32) * 4, bytes = bits / 8;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = offset + (rawHeight > 0 ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c) rgb[(y * width + x) * 3 + c] = data[row + x * bytes + 2 - c];
  }
  return {width, height, rgb};
}

function launch(profile) {
  const args = ['--headless', '--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--user-data-dir=' + profile, '--lang=en-US', '--window-size=800,600',
    // As a browser a player opens: no sound before a key or a click.
    '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args, ignoreDefaultArgs: ['--headless']});
}

async function open(browser, query) {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url + (query || ''));
  return page;
}

const until = (page, predicate, timeout, arg) => page.waitForFunction(predicate, {timeout, polling: 50}, arg);

// The canvas's pixels as the page shows them (the drawing buffer is kept after each frame).
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, copy.width, copy.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The bounding box of the pixels that differ between two RGBA pictures of 640 x 480 inside area.
function changedBox(a, b, area) {
  let minX = Infinity, maxX = -Infinity, count = 0;
  for (let y = area.y0; y < area.y1; ++y)
    for (let x = area.x0; x < area.x1; ++x) {
      const i = (y * 640 + x) * 4;
      if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 48) {
        ++count;
        minX = Math.min(minX, x);
        maxX = Math.max(maxX, x);
      }
    }
  return {count, width: count ? maxX - minX + 1 : 0};
}

async function titleMatchesDesktop(browser) {
  const page = await open(browser, `?lang=en&screenshot=${titleFrame}`);
  const started = Date.now();
  await until(page, () => window.FS && FS.analyzePath('/fukami/screenshot.bmp').exists &&
    FS.stat('/fukami/screenshot.bmp').size > 900000, 30000);
  const shown = await page.evaluate(() => Module.firstFrame);
  const web = readBmp(Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/fukami/screenshot.bmp')))));
  const desktop = readBmp(fs.readFileSync(nativeTitle));
  let worst = 0, over = 0;
  for (let i = 0; i < web.rgb.length; i += 3) {
    const x = (i / 3) % web.width, y = Math.floor(i / 3 / web.width);
    if (x < readout.x1 && y >= readout.y0) continue;
    let d = 0;
    for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(web.rgb[i + c] - desktop.rgb[i + c]));
    worst = Math.max(worst, d);
    if (d > channelTolerance) ++over;
  }
  const share = over / (web.rgb.length / 3);
  check('the title frame matches the desktop\'s', web.width === desktop.width && web.height === desktop.height &&
    share <= pixelShare, `${web.width}x${web.height}, ${over} pixels (${(share * 100).toFixed(3)} %) differ by more ` +
    `than ${channelTolerance}, the largest difference ${worst}`);
  // How soon the title shows is a figure of the benchmark (scripts/bench-web.sh), not a test: it is said below.
  check('the title is on screen', shown !== undefined, 'no first frame');
  check('the page raised no error', page.errors.length === 0, page.errors.join('; '));
  console.log(`figures: first frame ${Math.round(shown)} ms after navigation, frame ${titleFrame} written after ${Date.now() - started} ms`);
  await page.close();
}

async function heldKeyWalks(browser) {
  const page = await open(browser, '?lang=en');
  await until(page, () => window.Module && Module.sdlAudio, 30000);
  const waiting = await page.evaluate(() => [Module.sdlAudio.context.state, document.getElementById('message').textContent]);
  // After the title's logo has landed above the carpet: nothing moves there but the player.
  await until(page, () => Module.frames > 300, 30000);
  const carpet = {x0: 140, x1: 500, y0: 200, y1: 370};
  const still0 = await canvasPixels(page);
  await new Promise((r) => setTimeout(r, 700));
  const still1 = await canvasPixels(page);
  await page.keyboard.down('d');
  await new Promise((r) => setTimeout(r, 700));
  await page.keyboard.up('d');
  const walked = await canvasPixels(page);
  const idle = changedBox(still0, still1, carpet), moved = changedBox(still1, walked, carpet);
  // The title's music, once the first key has let the page play sound.
  await until(page, () => Module.audioPeak > 1000, 5000).catch(() => {});
  const sound = await page.evaluate(() => [Module.sdlAudio.context.state, document.getElementById('message').textContent,
    Module.audioPeak || 0]);
  // Headless Chromium may allow sound from the start; then the page must not ask for a key.
  const asked = /first key or click/.test(waiting[1]);
  check('sound starts at the first key, as the page says', (waiting[0] === 'running') !== asked &&
    sound[0] === 'running' && sound[1] === '' && sound[2] > 1000,
    `before: ${waiting.join(', ')}; after: ${sound.join(', ')}`);
  check('a held key walks the player', idle.width < 40 && moved.width >= 80,
    `without a key ${idle.count} pixels changed over ${idle.width} px, with D held ${moved.count} over ${moved.width} px`);
  // The page losing its focus pauses the game: the pause screen covers the picture until it comes back.
  const playing = await canvasPixels(page);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await new Promise((r) => setTimeout(r, 300));
  const paused = await canvasPixels(page);
  const whole = {x0: 0, x1: 640, y0: 0, y1: 480};
  const covered = changedBox(playing, paused, whole);
  check('losing the focus pauses', covered.count > 20000, `${covered.count} pixels changed`);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  const times = await page.evaluate(() => Module.frameTimes.slice(30));
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`figures: a frame's time in the page (title, ${times.length} frames): median ${median.toFixed(2)} ms, ` +
    `90th percentile ${times[Math.floor(times.length * 0.9)].toFixed(2)} ms`);
  await page.close();
}

async function goldenRecordingsVerify(browser) {
  for (const name of fs.readdirSync(goldenFolder).filter((f) => f.endsWith('.rep')).sort()) {
    const expected = fs.readFileSync(path.join(goldenFolder, name.replace(/\.rep$/, '.expected')), 'utf8').trim();
    const page = await open(browser, '?lang=en');
    await until(page, () => Module.frames > 5, 30000);
    const data = Array.from(fs.readFileSync(path.join(goldenFolder, name)));
    await page.evaluate((name, data) => new Promise((done) => {
      try { FS.mkdir('/fukami/bin/golden'); } catch (e) { /* there already */ }
      FS.writeFile('/fukami/bin/golden/' + name, new Uint8Array(data));
      FS.syncfs(false, done);
    }), name, data);
    await page.goto(url + '?verify=' + encodeURIComponent('golden/' + name));
    await until(page, () => Module.exitStatus !== undefined, 60000);
    const line = await page.evaluate(() => Module.lines.filter((l) => l.startsWith('frames ')).pop() || '');
    const hashOnly = line.replace(/ state \S+$/, '') === expected.replace(/ state \S+$/, '');
    check(`${name} verifies in the page to its expected line`, line === expected,
      line === expected ? line : `got "${line}", expected "${expected}"${hashOnly ? ' (only the state hash differs)' : ''}`);
    await page.close();
  }
}

// A game played in the page, ended by quitting from the pause screen (P, then Q: the title's pause
// screen has no T), leaves its recording; the page's --verify line of it is returned with the file,
// for the desktop build to verify the same.
async function recordedInThePage(browser) {
  const page = await open(browser, '?lang=en');
  await until(page, () => Module.frames > 200, 30000);
  const hold = async (key, ms) => {
    await page.keyboard.down(key);
    await new Promise((r) => setTimeout(r, ms));
    await page.keyboard.up(key);
    await new Promise((r) => setTimeout(r, 100));
  };
  await hold('d', 500);
  await hold('s', 400);
  await page.mouse.click(300, 300);
  await hold('p', 150);
  await hold('q', 150);
  await until(page, () => {
    try { return FS.stat('/fukami/bin/replays/last.rep').size > 0; } catch (e) { return false; }
  }, 30000);
  await new Promise((r) => setTimeout(r, 300));
  const data = await page.evaluate(() => Array.from(FS.readFile('/fukami/bin/replays/last.rep')));
  await page.goto(url + '?verify=' + encodeURIComponent('replays/last.rep'));
  await until(page, () => Module.exitStatus !== undefined, 60000);
  const line = await page.evaluate(() => Module.lines.filter((l) => l.startsWith('frames ')).pop() || '');
  await page.close();
  const file = path.join(os.tmpdir(), `fukami-page-${process.pid}.rep`);
  fs.writeFileSync(file, Buffer.from(data));
  return {file, line};
}

// A recording dropped onto the page is kept and played: the page comes back with it and the game
// runs it (its REPLAY mark shows at the bottom right, where the title has nothing).
async function droppedRecordingPlays(browser) {
  const name = fs.readdirSync(goldenFolder).filter((f) => f.endsWith('.rep')).sort()[0];
  const page = await open(browser, '?lang=en');
  await until(page, () => Module.frames > 30, 30000);
  const before = await canvasPixels(page);
  const data = Array.from(fs.readFileSync(path.join(goldenFolder, name)));
  const navigated = page.waitForNavigation();
  await page.evaluate((name, data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], name));
    window.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, name, data);
  await navigated;
  await until(page, () => window.Module && Module.frames > 60, 30000);
  const query = await page.evaluate(() => location.search);
  const kept = await page.evaluate((name) => FS.analyzePath('/fukami/bin/dropped/' + name).exists, name);
  const during = await canvasPixels(page);
  const mark = changedBox(before, during, {x0: 520, x1: 640, y0: 440, y1: 480});
  check('a recording dropped onto the page plays', kept && query === '?replay=' + encodeURIComponent('dropped/' + name) &&
    mark.count > 50 && page.errors.length === 0, `${query}, kept: ${kept}, ${mark.count} pixels changed where the mark shows`);
  await page.close();
}

async function muteKeptAcrossVisits(profile) {
  let browser = await launch(profile);
  let page = await open(browser, '?lang=en');
  await until(page, () => Module.frames > 30, 30000);
  // Held for a few frames: the game reads the keys' state once a frame.
  await page.keyboard.down('m');
  await new Promise((r) => setTimeout(r, 150));
  await page.keyboard.up('m');
  await until(page, () => {
    try { return /^mute = on$/m.test(FS.readFile('/fukami/bin/settings.txt', {encoding: 'utf8'})); } catch (e) { return false; }
  }, 10000);
  // The page writes IndexedDB after the safe write; a moment for it to finish.
  await new Promise((r) => setTimeout(r, 500));
  await page.reload();
  await until(page, () => Module.frames > 5, 30000);
  const afterReload = await page.evaluate(() => FS.readFile('/fukami/bin/settings.txt', {encoding: 'utf8'}));
  check('M\'s setting survives a reload', /^mute = on$/m.test(afterReload), JSON.stringify(afterReload.trim()));
  await browser.close();
  browser = await launch(profile);
  page = await open(browser, '?lang=en');
  await until(page, () => Module.frames > 5, 30000);
  const afterRestart = await page.evaluate(() => {
    try { return FS.readFile('/fukami/bin/settings.txt', {encoding: 'utf8'}); } catch (e) { return ''; }
  });
  check('M\'s setting survives a browser restart', /^mute = on$/m.test(afterRestart), JSON.stringify(afterRestart.trim()));
  await browser.close();
}

(async () => {
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'fukami-page-'));
  try {
    const browser = await launch(path.join(profiles, 'a'));
    try {
      await titleMatchesDesktop(browser);
      await heldKeyWalks(browser);
      await goldenRecordingsVerify(browser);
      await droppedRecordingPlays(browser);
      const recorded = await recordedInThePage(browser);
      if (recordedFile) {
        fs.copyFileSync(recorded.file, recordedFile);
        fs.writeFileSync(recordedFile.replace(/\.rep$/, '.line'), recorded.line + '\n');
      }
      check('a game played in the page leaves a recording that verifies there', /^frames [1-9]/.test(recorded.line),
        recorded.line);
      fs.rmSync(recorded.file, {force: true});
    } finally {
      await browser.close();
    }
    await muteKeptAcrossVisits(path.join(profiles, 'b'));
  } catch (e) {
    check('the page test ran to its end', false, e.stack || String(e));
  } finally {
    fs.rmSync(profiles, {recursive: true, force: true});
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();

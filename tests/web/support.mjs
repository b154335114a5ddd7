// Helpers of the browser test: a static server for build-web/site/, Chromium
// through Playwright, typing a headless key script into the page, and the
// headless runner's screen of the same script to compare with.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const root = resolve(import.meta.dirname, '../..');
export const webDir = process.env.VELMORA_WEB_DIR || join(root, 'build-web', 'site');
export const headless = process.env.VELMORA_HEADLESS || join(root, 'build/velmora-headless');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves the page's folder on a free port of the loopback address.
export async function serve(dir = webDir) {
  const server = createServer((req, res) => {
    const path = normalize(join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!path.startsWith(dir)) { res.writeHead(403).end(); return; }
    try {
      const body = readFileSync(path);
      res.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, url: `http://127.0.0.1:${server.address().port}/velmora.html` };
}

export function stop(server) {
  server.closeAllConnections();
  return new Promise((done) => server.close(done));
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.VELMORA_CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
}

// Opens the page and waits for the program to wait for its first key.
export async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  await page.goto(url);
  await page.locator('#screen').focus();
  await settle(page);
  return page;
}

// Waits until the program has taken every key (and, in its main loop, every
// file dropped on the page) and waits for the next key.
export async function settle(page, timeout = 20000) {
  await page.waitForFunction(() => {
    const p = window.Module && Module.velmoraPage;
    return p && p.waitingForKey && p.events.length === 0 && p.dropsStoring === 0;
  }, null, { timeout, polling: 5 });
}

const kNamed = {
  Enter: 'Enter', Esc: 'Escape', BS: 'Backspace', Tab: 'Tab', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft',
  Right: 'ArrowRight', 'Ctrl-P': 'Control+p', 'Ctrl-R': 'Control+r', 'Ctrl-S': 'Control+s', 'Ctrl-O': 'Control+o',
  'Ctrl-E': 'Control+e', 'Ctrl-Z': 'Control+z', 'Ctrl-Y': 'Control+y', Del: 'Delete', lt: '<', gt: '>',
};
for (let n = 1; n <= 12; ++n) kNamed['F' + n] = 'F' + n;

// The keys of a headless key script as Playwright key names.
export function keysOf(script) {
  const keys = [];
  for (let i = 0; i < script.length; ++i) {
    if (script[i] === '<') {
      const end = script.indexOf('>', i);
      const name = script.slice(i + 1, end);
      if (end < 0 || !(name in kNamed)) throw new Error(`unknown key name at ${i} in ${script}`);
      keys.push(kNamed[name]);
      i = end;
    } else if (script[i] !== '\n' && script[i] !== '\r') {
      keys.push(script[i]);
    }
  }
  return keys;
}

// Types the script (or the keys of keysOf) one key at a time, each once the
// program waits for it, as the headless runner hands its keys over: the
// page's real key path.
export async function typeScript(page, script) {
  for (const key of Array.isArray(script) ? script : keysOf(script)) {
    await page.keyboard.press(key);
    await settle(page);
  }
}

// Hands a key script of the headless runner to the page, whose polls take
// it as that runner's polls do (so `<polls:N><Esc>` stops a run after
// exactly N empty polls, however busy the machine), and waits until the
// program has taken all of it and waits for a key.
export async function runScript(page, script, timeout = 20000) {
  await page.evaluate((s) => Module.velmoraPage.typeScript(s), script);
  await settle(page, timeout);
  const refused = await page.evaluate(() => Module.velmoraPage.scriptErrors);
  if (refused.length > 0) throw new Error(`the page refused ${JSON.stringify(script)}: ${refused.join('; ')}`);
}

// The screen's rows of the canvas (at most 350; the strip's follow them) as
// a picture of RGB bytes ({ width, height, rgb }), or with `strip` the rows
// below them, or with `atEsc` the screen's rows of the picture watchEsc kept
// when Esc went down (null when there is none).
export async function canvasRgb(page, { atEsc = false, strip = false } = {}) {
  const whole = await wholeCanvasRgb(page, atEsc);
  if (whole === null) return null;
  const first = strip ? 350 : 0;
  const rows = Math.max(0, strip ? whole.height - 350 : Math.min(whole.height, 350));
  const stride = whole.width * 3;
  return { width: whole.width, height: rows, rgb: whole.rgb.subarray(first * stride, (first + rows) * stride) };
}

async function wholeCanvasRgb(page, atEsc) {
  const captured = await page.evaluate((atEsc) => {
    const c = document.getElementById('screen');
    const picture = atEsc ? window.velmoraWatch.atEsc
      : c.width > 0 && c.height > 0 ? c.getContext('2d').getImageData(0, 0, c.width, c.height)
      : { width: c.width, height: c.height, data: new Uint8ClampedArray(0) };
    if (!picture) return null;
    let text = '';
    for (let i = 0; i < picture.data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, picture.data.subarray(i, i + 0x8000));
    }
    return { width: picture.width, height: picture.height, base64: btoa(text) };
  }, atEsc);
  if (captured === null) return null;
  const rgba = Buffer.from(captured.base64, 'base64');
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, o = 0; i < rgba.length; i += 4) {
    rgb[o++] = rgba[i]; rgb[o++] = rgba[i + 1]; rgb[o++] = rgba[i + 2];
  }
  return { width: captured.width, height: captured.height, rgb };
}

// An init script for a context: the page keeps the canvas as it is when Esc
// goes down (before the program's own handler sees the key), and at each
// animation frame it compares the text rows watchRows names with the last
// frame's, counting the frames that changed them until Esc.
export function watchEsc(context) {
  return context.addInitScript(() => {
    const watch = { atEsc: null, rows: null, last: null, changes: 0, changesAtEsc: 0 };
    window.velmoraWatch = watch;
    const region = () => {
      const c = document.getElementById('screen');
      const [first, last] = watch.rows;
      return c.getContext('2d').getImageData(0, (first - 1) * 14, c.width, (last - first + 1) * 14).data;
    };
    const frame = () => {
      requestAnimationFrame(frame);
      if (watch.rows === null || !document.getElementById('screen')) return;
      const now = region();
      if (watch.last !== null && now.some((v, i) => v !== watch.last[i])) watch.changes++;
      watch.last = now;
    };
    requestAnimationFrame(frame);
    window.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape') return;
      const c = document.getElementById('screen');
      watch.atEsc = c.getContext('2d').getImageData(0, 0, c.width, c.height);
      watch.changesAtEsc = watch.changes;
    }, true);
  });
}

// Starts watchEsc's watch of text rows first..last.
export function watchRows(page, rows) {
  return page.evaluate((rows) => Object.assign(window.velmoraWatch, { rows, last: null, changes: 0 }), rows);
}

// Makes the page's main thread `rate` times slower (1: full speed), so that
// a run lasts long enough to be watched and stopped. The slowing lasts as
// long as its session, which is kept with the page.
const sessions = new WeakMap();
export async function slowDown(page, rate) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  await sessions.get(page).send('Emulation.setCPUThrottlingRate', { rate });
}

// The shape of a text cell of the RGB bytes of a 640 x 350 picture: its lit
// pixels.
function shapeOf(rgb, row, col) {
  let shape = '';
  for (let y = (row - 1) * 14; y < row * 14; ++y) {
    for (let x = (col - 1) * 8; x < col * 8; ++x) {
      const i = (y * 640 + x) * 3;
      shape += rgb[i] | rgb[i + 1] | rgb[i + 2] ? '#' : '.';
    }
  }
  return shape;
}

// The characters of the program's font by their shapes, learnt from the
// cells of a headless screen and its text (digits, the point, letters).
let characters = null;
function characterOf(shape) {
  if (characters === null) {
    characters = new Map();
    const run = headlessRun('ex0123456789.');
    run.text.forEach((line, r) => line.forEach((c, k) => {
      if (c !== '?') characters.set(shapeOf(run.screen.rgb, r + 1, k + 1), c);
    }));
  }
  return characters.get(shape) ?? '?';
}

// The text of `length` cells at a text row and column of a 640 x 350
// picture, read back from its pixels; a character the reader has not learnt
// reads as "?".
export function textAt(picture, row, col, length) {
  if (picture.width !== 640 || picture.height !== 350) throw new Error(`a ${picture.width} x ${picture.height} picture`);
  let text = '';
  for (let c = col; c < col + length; ++c) text += characterOf(shapeOf(picture.rgb, row, c));
  return text;
}

// Decodes an 8-bit RGB, non-interlaced PNG (what the headless runner writes).
export function decodeRgbPng(bytes) {
  let pos = 8, width = 0, height = 0;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('latin1', pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[9] !== 2 || data[12] !== 0) throw new Error('not an 8-bit RGB PNG');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * 3;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= 3 ? out[y * stride + x - 3] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? out[(y - 1) * stride + x - 3] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, rgb: out };
}

// The headless runner after the script, in a directory holding `files`
// (name to contents): its screen and the screen's text (25 rows of 80
// characters), its state (the JSON of --state), its beeps, the printer's bytes, the page
// of the last print job and the files the directory holds at the end.
// `args` go to the runner before the others (such as ['--load', NAME]).
export function headlessRun(script, files = {}, args = []) {
  const dir = mkdtempSync(join(tmpdir(), 'velmora-web-'));
  const out = mkdtempSync(join(tmpdir(), 'velmora-web-out-'));
  try {
    for (const [name, contents] of Object.entries(files)) writeFileSync(join(dir, name), contents);
    const at = (name) => join(out, name);
    const run = spawnSync(headless, [...args, '--dir', dir, '--keys-text', script, '--screen', at('screen.png'),
                                     '--text', at('screen.txt'), '--printer', at('printer.prn'),
                                     '--print-preview', at('preview.png'), '--strip', at('strip.png'),
                                     '--state', at('state.json')],
                          { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`velmora-headless failed: ${run.stderr}`);
    const optional = (path) => (existsSync(path) ? readFileSync(path) : Buffer.alloc(0));
    const left = {};
    for (const name of readdirSync(dir)) left[name] = readFileSync(join(dir, name));
    return {
      screen: decodeRgbPng(readFileSync(at('screen.png'))),
      strip: decodeRgbPng(readFileSync(at('strip.png'))),
      text: readFileSync(at('screen.txt'), 'utf8').split('\n').slice(0, 25).map((line) => Array.from(line)),
      state: readFileSync(at('state.json'), 'utf8'),
      beeps: Number(/beeps=(\d+)/.exec(run.stdout)[1]),
      printer: optional(at('printer.prn')),
      preview: optional(at('preview.png')),
      files: left,
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
    rmSync(out, { recursive: true, force: true });
  }
}

export function headlessScreen(script, files = {}, args = []) {
  return headlessRun(script, files, args).screen;
}

// The point of the page at the centre of pixel (x, y) of the canvas's
// picture (y of 350 and more on the strip), wherever the page has put and
// stretched the canvas.
export async function pagePointOf(page, x, y) {
  const { box, rows } = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    return { box: { x: r.left, y: r.top, width: r.width, height: r.height }, rows: c.height };
  });
  return { x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / rows };
}

// "" when two pictures of the same size hold the same pixels, else how many
// differ and where the first one is.
export function pictureDifference(shown, expected) {
  if (shown.width !== expected.width || shown.height !== expected.height) {
    return `a ${shown.width} x ${shown.height} picture, expected ${expected.width} x ${expected.height}`;
  }
  let count = 0, first = -1;
  for (let i = 0; i < shown.rgb.length; i += 3) {
    if (shown.rgb[i] !== expected.rgb[i] || shown.rgb[i + 1] !== expected.rgb[i + 1] || shown.rgb[i + 2] !== expected.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      ++count;
    }
  }
  return count === 0 ? '' : `${count} pixels differ; the first at (${first % shown.width}, ${Math.floor(first / shown.width)})`;
}

// The bytes of a download the page offers when `click` runs.
export async function downloaded(page, click) {
  const download = page.waitForEvent('download');
  await click();
  const chunks = [];
  for await (const chunk of await (await download).createReadStream()) chunks.push(chunk);
  return Buffer.concat(chunks);
}

// Why a picture cannot stand for the program's screen: not 640 x 350
// pixels of RGB, or blank (one colour all over: the program always shows
// text), or "" when it can.
function unlikeScreen(name, picture) {
  if (!picture) return `no ${name} picture`;
  if (picture.width !== 640 || picture.height !== 350) return `the ${name} is ${picture.width} x ${picture.height}`;
  if (picture.rgb.length !== 640 * 350 * 3) return `the ${name} holds ${picture.rgb.length} bytes`;
  const rgb = picture.rgb;
  for (let i = 3; i < rgb.length; i += 3) {
    if (rgb[i] !== rgb[0] || rgb[i + 1] !== rgb[1] || rgb[i + 2] !== rgb[2]) return '';
  }
  return `the ${name} is blank (${rgb.subarray(0, 3).join(',')} all over)`;
}

// "" when the canvas shows the same pixels as the headless screen, else
// how many differ and where the first one is, or why either picture is not
// a screen at all (an empty or blank capture never passes).
export function screenDifference(canvas, screen) {
  const unlike = unlikeScreen('canvas', canvas) || unlikeScreen('headless screen', screen);
  if (unlike) return unlike;
  const shown = canvas.rgb, expected = screen.rgb;
  let count = 0, first = -1;
  for (let i = 0; i < shown.length; i += 3) {
    if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) {
      if (first < 0) first = i / 3;
      ++count;
    }
  }
  if (count === 0) return '';
  const x = first % 640, y = Math.floor(first / 640), i = first * 3;
  return `${count} pixels differ; the first at (${x}, ${y}): canvas ${shown.subarray(i, i + 3).join(',')}, ` +
    `headless ${expected.subarray(i, i + 3).join(',')}`;
}

// The fewest milliseconds, of `rounds` runs, that the headless runner takes
// for `script` beyond its time for `before` (its start and the keys before).
export function headlessMilliseconds(before, script, rounds = 7) {
  const dir = mkdtempSync(join(tmpdir(), 'velmora-web-time-'));
  try {
    const fewest = (keys) => {
      let best = Infinity;
      for (let i = 0; i < rounds; ++i) {
        const start = performance.now();
        const run = spawnSync(headless, ['--dir', dir, '--keys-text', keys]);
        if (run.status !== 0) throw new Error(`velmora-headless failed: ${run.stderr}`);
        best = Math.min(best, performance.now() - start);
      }
      return best;
    };
    return fewest(before + script) - fewest(before);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Hands the key script to the page as runScript does, and returns how many
// milliseconds the page took from its coming to the program's wait after it.
export async function pageMilliseconds(page, script, timeout = 120000) {
  await runScript(page, script, timeout);
  return page.evaluate(() => Module.velmoraPage.scriptMs);
}

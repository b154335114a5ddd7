// The browser build in a real Chromium, against the headless runner: the
// README's first session typed into the page leaves the canvas exactly as
// the headless screen of the same keys, and so do the other keys of the
// mapping table and the help page and the calculator opening and closing; net files and files opened from
// the disk stay in the browser's storage across a reload, a refused storage
// keeps nothing and a save into it beeps; print jobs are offered as
// downloads; once loaded, the page starts again with no server. A Monte
// Carlo run and a sweep show their progress on the live page; a Monte Carlo
// run stopped by a real Esc leaves the screen of the headless runner stopped
// after as many trials, and an automatic tuning and a sweep stopped by the
// key script's Esc after N polls leave exactly its screen of the same script.
// After a Monte Carlo run, a sweep, a band tuning, a yield and a matching
// network the page's state is the headless runner's, digit for digit, and
// the page times a long Monte Carlo run against that runner.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as web from './support.mjs';

const kEnglish = 'ex50<Enter>145<Enter>';
const kLMatch = kEnglish + 'II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P';

let browser;
let served;

before(async () => {
  served = await web.serve();
  browser = await web.launch();
});

after(async () => {
  await browser?.close();
  if (served) await web.stop(served.server);
});

// A fresh browser profile (empty storage) with the page loaded.
async function freshPage(setUp) {
  const context = await browser.newContext({ acceptDownloads: true });
  if (setUp) await setUp(context);
  const page = await web.open(context, served.url);
  return { context, page };
}

async function expectSameScreen(page, script, files) {
  const difference = web.screenDifference(await web.canvasRgb(page), web.headlessScreen(script, files));
  assert.equal(difference, '', `after ${JSON.stringify(script)}`);
}

async function reload(page) {
  await page.reload();
  await page.locator('#screen').focus();
  await web.settle(page);
}

const beepsOf = (page) => page.evaluate(() => Module.velmoraPage.beeps);

test('the L-match session leaves the canvas as the headless screen', async () => {
  const { context, page } = await freshPage();
  await web.typeScript(page, kLMatch);
  await expectSameScreen(page, kLMatch);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the keys of the mapping table act as in the headless runner', async () => {
  // Function keys, arrows, Backspace, Tab, Esc, ctrl-P and typed characters;
  // a key after F4, not a function key, so that both runners finish the
  // constant-Q circles before the next function key. F10's Monte Carlo
  // questions are answered (no trials), so that the screen does not end on
  // a blinking caret whose colour depends on the moment.
  const script = kLMatch + '<F1><F2><F3><Up><Up><Left><F4><Right><F6><F7>A<F7>z<F5>14<BS>46<Enter>+' +
    '<Ctrl-P>3<Enter>Y$<Tab><Tab> <Esc>$<F9><F10>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>';
  const { context, page } = await freshPage();
  await web.typeScript(page, script);
  await expectSameScreen(page, script);
  assert.equal(await beepsOf(page), web.headlessRun(script).beeps);
  await context.close();
});

// A click in the chart puts the cursor there, a wheel notch over the
// second element's panel line (text row 14) tunes it, Delete removes it and
// ctrl-Z brings it back: the canvas, its strip rows too, then shows what the
// headless runner shows after the same script.
test('a click, a wheel turn and the extension keys on the page act as in the headless runner', async () => {
  const { context, page } = await freshPage();
  await web.typeScript(page, kLMatch);
  const clickAt = await web.pagePointOf(page, 100, 120);
  await page.mouse.click(clickAt.x, clickAt.y);
  await web.settle(page);
  const clicked = kLMatch + '<click:100,120>';
  await expectSameScreen(page, clicked);
  assert.notEqual(web.screenDifference(web.headlessScreen(clicked), web.headlessScreen(kLMatch)), '',
                  'the click moved the cursor');

  const wheelAt = await web.pagePointOf(page, 500, 13 * 14 + 7);
  await page.mouse.move(wheelAt.x, wheelAt.y);
  await page.mouse.wheel(0, -100);
  await web.settle(page);
  const tuned = clicked + '<wheel:500,189,1>';
  await expectSameScreen(page, tuned);
  assert.notEqual(web.screenDifference(web.headlessScreen(tuned), web.headlessScreen(clicked)), '',
                  'the notch tuned the element');

  const edited = tuned + '<F6><Del><Ctrl-Z><Ctrl-Y><Ctrl-Z>';
  await web.typeScript(page, '<F6><Del><Ctrl-Z><Ctrl-Y><Ctrl-Z>');
  const expected = web.headlessRun(edited);
  assert.equal(web.screenDifference(await web.canvasRgb(page), expected.screen), '', `after ${edited}`);
  assert.equal(web.pictureDifference(await web.canvasRgb(page, { strip: true }), expected.strip), '',
               `the strip after ${edited}`);
  assert.equal(await beepsOf(page), expected.beeps);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the help page and the calculator open over the drawn network and close again', async () => {
  const { context, page } = await freshPage();
  await web.typeScript(page, kLMatch);
  const before = await web.canvasRgb(page);
  for (const [open, close] of [['?', 'x'], ['$', '$']]) {
    await web.typeScript(page, open);
    await expectSameScreen(page, kLMatch + open);
    await web.typeScript(page, close);
    assert.equal(web.screenDifference(await web.canvasRgb(page), before), '', `${open} then ${close} leaves the screen as it was`);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A configuration that answers the language question: the program started
// after a reload must have read it from the browser's storage.
const kConfig = '299.792\r\n20\r\n\r\ne\r\n32\r\n32\r\n';

async function openFromDisk(page, name, contents) {
  await page.locator('#open-file').setInputFiles({ name, mimeType: 'text/plain', buffer: Buffer.from(contents) });
  await page.waitForFunction((n) => document.getElementById('status').textContent.includes(n), name);
  return page.locator('#status').textContent();
}

async function storedFile(page, name) {
  await page.locator('summary', { hasText: 'Files in this browser' }).click();
  const bytes = await web.downloaded(page, () => page.locator('#files button', { hasText: name }).click());
  await page.locator('summary', { hasText: 'Files in this browser' }).click();
  return bytes;
}

test('a file opened from the disk stays in the browser, and the program reads it', async () => {
  const { context, page } = await freshPage();
  assert.equal(await openFromDisk(page, 'qzt.cfg', kConfig), 'stored qzt.cfg');
  await reload(page);
  await expectSameScreen(page, '', { 'qzt.cfg': kConfig });
  assert.equal((await storedFile(page, 'qzt.cfg')).toString(), kConfig);
  await context.close();
});

test('a held key repeats at the rate the configuration sets', async () => {
  const fast = '299.792\r\n20\r\n\r\ne\r\n0\r\n32\r\n'; // code 0: 30 a second after 250 ms
  const { context, page } = await freshPage();
  await openFromDisk(page, 'qzt.cfg', fast);
  await reload(page);
  const session = kLMatch.slice(1); // the configuration answers the language question
  await web.typeScript(page, session);
  await page.keyboard.down('A');
  await page.waitForTimeout(1000);
  await page.keyboard.up('A');
  await web.settle(page);
  const canvas = await web.canvasRgb(page);
  let presses = 0;
  for (let n = 2; n <= 60 && presses === 0; ++n) {
    if (web.screenDifference(canvas, web.headlessScreen(session + 'A'.repeat(n), { 'qzt.cfg': fast })) === '') presses = n;
  }
  // 1 press and 22 or 23 repeats; the key may come up a little late.
  assert.ok(presses >= 15 && presses <= 32, `the held key tuned ${presses} times`);
  await context.close();
});

test('a net file saved in the page is there after a reload and loads as in the headless runner', async () => {
  const save = kLMatch + '<Ctrl-S>12<Enter>';
  const { context, page } = await freshPage();
  await web.typeScript(page, save);
  const saved = web.headlessRun(save).files;
  assert.ok((await storedFile(page, '12.qzt')).equals(saved['12.qzt']), 'the stored net file');
  await reload(page);
  const load = 'ex75<Enter>10<Enter><Ctrl-R>12<Enter>';
  await web.typeScript(page, load);
  await expectSameScreen(page, load, { '12.qzt': saved['12.qzt'] });
  await context.close();
});

test('a storage that refuses to keep a file keeps nothing, and a save into it beeps', async () => {
  const { context, page } = await freshPage((c) => c.addInitScript(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the storage is full', 'QuotaExceededError');
    };
  }));
  assert.equal(await openFromDisk(page, 'qzt.cfg', kConfig), 'could not store qzt.cfg');
  const save = kLMatch + '<Ctrl-S>12<Enter>';
  await web.typeScript(page, save);
  assert.equal(await beepsOf(page), web.headlessRun(save).beeps + 1);
  await reload(page);
  await expectSameScreen(page, '');
  assert.equal(await page.locator('#files li').count(), 0);
  await context.close();
});

test('a print job is offered as the printer bytes and the page of the headless runner', async () => {
  const print = kLMatch + 'WE';
  const { context, page } = await freshPage();
  await web.typeScript(page, print);
  const expected = web.headlessRun(print);
  await page.locator('summary', { hasText: 'Print jobs' }).click();
  const link = (name) => () => page.locator('#print-jobs a', { hasText: name }).click();
  assert.ok((await web.downloaded(page, link('velmora-print-001.prn'))).equals(expected.printer), 'printer bytes');
  assert.ok((await web.downloaded(page, link('velmora-print-001.png'))).equals(expected.preview), 'page preview');
  await context.close();
});

test('once loaded, the page starts again without its server', async () => {
  const own = await web.serve();
  const context = await browser.newContext();
  const page = await web.open(context, own.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  await web.stop(own.server);
  await reload(page);
  await web.typeScript(page, kEnglish);
  await expectSameScreen(page, kEnglish);
  await context.close();
});

// Types `script`, whose last key starts a run, with the page's main thread
// `rate` times slower from that key on, and presses a real Esc once the page
// has shown `changes` frames that changed the text rows `rows`. Then waits
// for the program to wait for a key, and returns the canvas as it was when
// Esc went down and how many frames had changed those rows by then.
async function watchAndStop(page, script, rows, rate, changes) {
  const keys = web.keysOf(script);
  const start = keys.at(-1);
  await web.typeScript(page, keys.slice(0, -1));
  await web.watchRows(page, rows);
  await web.slowDown(page, rate);
  await page.keyboard.down(start);
  await page.waitForFunction((n) => window.velmoraWatch.changes >= n, changes, { polling: 'raf', timeout: 20000 })
    .catch(() => assert.fail(`rows ${rows.join('..')} changed in fewer than ${changes} frames during the run`));
  await page.keyboard.press('Escape');
  await page.keyboard.up(start);
  await web.slowDown(page, 1);
  await web.settle(page, 60000);
  const changed = await page.evaluate(() => window.velmoraWatch.changesAtEsc);
  return { atEsc: await web.canvasRgb(page, { atEsc: true }), changed };
}

test('a Monte Carlo run counts its trials on the page and stops at Esc as in the headless runner', async (t) => {
  const { context, page } = await freshPage(web.watchEsc);
  const run = kLMatch + '<F10>5<Enter>5<Enter>5<Enter>5<Enter>5<Enter>99999<Enter>';
  const { atEsc, changed } = await watchAndStop(page, run, [23, 23], 20, 2);
  assert.ok(changed >= 2, `the counters changed in ${changed} frames`);
  // After "N=": the trial that polled for Esc.
  const counter = web.textAt(atEsc, 23, 63, 6);
  const trials = Number(/^ (\d+)/.exec(counter)?.[1]);
  assert.ok(trials >= 1 && trials < 99999, `the trial counter read "${counter}" at Esc`);
  t.diagnostic(`Esc in trial ${trials}, ${changed} frames changed the counters before it`);
  // The dots of a short run with wide tolerances depend on every draw made
  // before it, so the screen after it shows that Esc stopped exactly there.
  const next = '<F10>100<Enter>100<Enter>100<Enter>100<Enter>100<Enter>40<Enter>';
  await web.typeScript(page, next);
  await expectSameScreen(page, run + `<polls:${trials - 1}><Esc>` + next);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Where a run stops must not depend on when a real Esc comes (the machine's
// load decides that), so the tuning's and the sweep's keys go through the
// page's key script, whose Esc comes after exactly as many polls as in the
// headless runner.
test('an automatic tuning and a sweep stopped after N polls end as in the headless runner', async (t) => {
  const { context, page } = await freshPage(web.watchEsc);
  // The inductor five times too large: every iteration moves the values on.
  const detuned = kEnglish + 'II10<Enter>X0<Enter><F8>L0.1<Enter>S<F8>C43.9<Enter>P';
  await web.typeScript(page, detuned);
  const tuning = '#<polls:3><Esc>';
  await web.runScript(page, tuning);
  await expectSameScreen(page, detuned + tuning);
  assert.notEqual(web.screenDifference(await web.canvasRgb(page), web.headlessScreen(detuned + '#')), '',
                  'Esc stopped the tuning');

  // The sweep shows each pass's frequency on row 2; slowed down, its 60000
  // passes last for many frames (also on a loaded machine, whose browser
  // shows fewer of them), and the page shows some of them.
  const sweep = '!1<Enter>1000<Enter>0.01<Enter><polls:59999><Esc>';
  await web.watchRows(page, [2, 2]);
  await web.slowDown(page, 20);
  await web.runScript(page, sweep, 120000);
  await web.slowDown(page, 1);
  // The frames of the run and the one that shows f0 again at its end.
  const changed = await page.evaluate(() => window.velmoraWatch.changes);
  assert.ok(changed >= 3, `the frequency changed in ${changed} frames`);
  t.diagnostic(`the sweep showed ${changed} frames`);
  await expectSameScreen(page, detuned + tuning + sweep);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The runs the page computes in its vector lanes (two-lane doubles are
// WebAssembly's 128-bit vectors there) leave the program's state, screen and
// strip exactly as the headless runner's: the state is compared as the JSON
// text the runner's --state writes, every digit of every value.
const kRuns = [
  ['a Monte Carlo run', '<F10>5<Enter>5<Enter>5<Enter>5<Enter>5<Enter>2000<Enter>'],
  ['a sweep', '!100<Enter>200<Enter>5<Enter>'],
  ['a band tuning', '&130<Enter>160<Enter>21<Enter>'],
  ['a yield', '%20<Enter>20<Enter>20<Enter>20<Enter>20<Enter>2<Enter>130<Enter>160<Enter>21<Enter>500<Enter>'],
  ['a matching network built from the list', '@2'],
];

test('the state, the screen and the strip after the runs and the matching networks are the headless runner\'s', async () => {
  for (const [name, keys] of kRuns) {
    const script = kLMatch + keys;
    const expected = web.headlessRun(script);
    assert.notEqual(expected.state, web.headlessRun(kLMatch).state, `${name} changes the state`);
    const { context, page } = await freshPage();
    await web.runScript(page, script, 120000);
    assert.equal(await page.evaluate(() => Module.velmoraPage.stateJson()), expected.state, `the state after ${name}`);
    assert.equal(web.screenDifference(await web.canvasRgb(page), expected.screen), '', `the screen after ${name}`);
    assert.equal(web.pictureDifference(await web.canvasRgb(page, { strip: true }), expected.strip), '',
                 `the strip after ${name}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// The page's own time for a Monte Carlo run of 99999 trials, against the
// headless runner's for the same keys: reported, never asserted (the
// machine's load decides it). The first run on a fresh page also pays for
// the browser compiling the program's hot code; the same keys again on that
// page make a second run over the first one's marks, which the headless
// runner makes when its first run has ended (the empty polls before it
// outlast the run), and is timed against that.
test('a Monte Carlo run of 99999 trials on the page, timed against the headless runner', async (t) => {
  const run = '<F10>5<Enter>5<Enter>5<Enter>5<Enter>5<Enter>99999<Enter>';
  const afterRun = '<polls:100000>';
  const native = web.headlessMilliseconds(kLMatch, run);
  const nativeNext = web.headlessMilliseconds(kLMatch + run + afterRun, run);
  const first = [], next = [];
  for (let round = 0; round < 3; ++round) {
    const { context, page } = await freshPage();
    await web.runScript(page, kLMatch);
    first.push(await web.pageMilliseconds(page, run));
    const state = () => page.evaluate(() => Module.velmoraPage.stateJson());
    if (round === 0) assert.equal(await state(), web.headlessRun(kLMatch + run).state, 'the state after the run');
    next.push(await web.pageMilliseconds(page, run));
    if (round === 0) {
      assert.equal(await state(), web.headlessRun(kLMatch + run + afterRun + run).state,
                   'the state after the second run');
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
  const fewest = (times) => Math.min(...times);
  t.diagnostic(`Monte Carlo 99999 trials: headless ${native.toFixed(1)} ms, ${nativeNext.toFixed(1)} ms for a ` +
               `second run; page ${fewest(first).toFixed(1)} ms on a fresh page ` +
               `(${(fewest(first) / native).toFixed(2)} x), ${fewest(next).toFixed(1)} ms for the second run ` +
               `(${(fewest(next) / nativeNext).toFixed(2)} x)`);
});

test('the screen comparison refuses an empty, a blank or a cut capture', async () => {
  const screen = web.headlessScreen(kEnglish);
  const blank = { width: 640, height: 350, rgb: Buffer.alloc(640 * 350 * 3) };
  const cut = { width: 640, height: 349, rgb: screen.rgb.subarray(0, 640 * 349 * 3) };
  assert.equal(web.screenDifference(screen, screen), '');
  for (const [name, picture, expected] of [['blank', blank, blank], ['cut', cut, screen], ['blank', screen, blank]]) {
    assert.notEqual(web.screenDifference(picture, expected), '', `a ${name} picture passed`);
  }
  // A canvas cut to its top row, which is black as that of the screen.
  const { context, page } = await freshPage();
  await page.evaluate(() => { document.getElementById('screen').height = 1; });
  const empty = await web.canvasRgb(page);
  assert.match(web.screenDifference(empty, web.headlessScreen('')), /canvas is 640 x 1/);
  await context.close();
});

// A measured antenna around f0, in the file's own reference and units.
const kAntenna = '! a measured antenna\r\n# MHz S RI R 50\r\n140 0.42 -0.31\r\n145 0.18 -0.22\r\n150 -0.05 -0.12\r\n';
const kAntennaFiles = { 'ant.s1p': kAntenna };

// Drops files on the canvas as a file manager does: a drop event holding
// them in its DataTransfer.
async function dropOnCanvas(page, name, contents) {
  await page.evaluate(([n, text]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], n, { type: 'application/octet-stream' }));
    const canvas = document.getElementById('screen');
    canvas.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    canvas.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [name, contents]);
}

test('a Touchstone file in the page\'s storage opens with ctrl-O as in the headless runner', async () => {
  const { context, page } = await freshPage();
  await openFromDisk(page, 'ant.s1p', kAntenna);
  const open = kEnglish + '<Ctrl-O>ant.s1p<Enter>';
  await web.typeScript(page, open);
  await expectSameScreen(page, open, kAntennaFiles);
  // The start follows f0 over the file's data.
  const moved = open + '<F5>147<Enter>';
  await web.typeScript(page, '<F5>147<Enter>');
  await expectSameScreen(page, moved, kAntennaFiles);
  assert.equal(await beepsOf(page), web.headlessRun(moved, kAntennaFiles).beeps);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a Touchstone file named by ?load= and one dropped on the canvas open as with --load', async () => {
  const expected = web.headlessScreen(kEnglish, kAntennaFiles, ['--load', 'ant.s1p']);
  assert.notEqual(web.screenDifference(expected, web.headlessScreen(kEnglish)), '', 'the load changes the screen');

  const { context, page } = await freshPage();
  await openFromDisk(page, 'ant.s1p', kAntenna);
  await page.goto(served.url + '?load=ant.s1p');
  await page.locator('#screen').focus();
  await web.settle(page);
  await web.typeScript(page, kEnglish);
  assert.equal(web.screenDifference(await web.canvasRgb(page), expected), '', '?load=ant.s1p');
  assert.deepEqual(page.errors, []);
  await context.close();

  const fresh = await freshPage();
  await web.typeScript(fresh.page, kEnglish);
  await dropOnCanvas(fresh.page, 'ant.s1p', kAntenna);
  await fresh.page.waitForFunction(() => document.getElementById('status').textContent === 'stored ant.s1p');
  await web.settle(fresh.page);
  assert.equal(web.screenDifference(await web.canvasRgb(fresh.page), expected), '', 'the dropped file');
  assert.equal((await storedFile(fresh.page, 'ant.s1p')).toString(), kAntenna, 'the dropped file is kept');
  assert.deepEqual(fresh.page.errors, []);
  await fresh.context.close();
});

// "" when two export files hold the same text, their numbers equal to a few
// units of the last of their 17 digits, else the first line that differs.
// The page's C++ library rounds complex division, sin and exp otherwise in
// the last place than the native one, and the exports write every digit.
function exportDifference(shown, expected) {
  const lines = [shown.toString('latin1').split('\n'), expected.toString('latin1').split('\n')];
  if (lines[0].length !== lines[1].length) return `${lines[0].length} lines, expected ${lines[1].length}`;
  const kNumber = /-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?/g;
  for (let i = 0; i < lines[0].length; ++i) {
    const [a, b] = [lines[0][i], lines[1][i]];
    const [na, nb] = [a.match(kNumber) ?? [], b.match(kNumber) ?? []];
    const close = na.length === nb.length && na.every((x, k) => {
      const [u, v] = [Number(x), Number(nb[k])];
      return Math.abs(u - v) <= 1e-14 * Math.max(Math.abs(u), Math.abs(v)) + 1e-300;
    });
    if (!close || a.replace(kNumber, '#') !== b.replace(kNumber, '#')) return `line ${i + 1}: "${a}", expected "${b}"`;
  }
  return '';
}

test('ctrl-E offers the export files with the text and numbers the headless runner writes', async () => {
  const exported = kEnglish + '<Ctrl-O>ant.s1p<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P<Ctrl-E>';
  const expected = web.headlessRun(exported, kAntennaFiles);
  const names = ['velmora-sweep-001.s1p', 'velmora-sweep-001.csv', 'velmora-network-001.s2p'];
  for (const name of names) assert.ok(expected.files[name]?.length > 0, `the headless runner wrote ${name}`);

  const { context, page } = await freshPage();
  await openFromDisk(page, 'ant.s1p', kAntenna);
  await web.typeScript(page, exported);
  await expectSameScreen(page, exported, kAntennaFiles);
  const exports = page.locator('summary', { hasText: 'Print jobs and exports' });
  await exports.click();
  const offered = await page.locator('#print-jobs li').last().locator('a').allTextContents();
  assert.deepEqual(offered, names);
  for (const name of names) {
    const bytes = await web.downloaded(page, () => page.locator('#print-jobs a', { hasText: name }).click());
    await exports.click();
    assert.equal(exportDifference(bytes, expected.files[name]), '', `the offered ${name}`);
    assert.ok((await storedFile(page, name)).equals(bytes), `the stored ${name} is the offered one`);
    await exports.click();
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('F11 shows the response view of the headless runner, and any key gives the chart back', async () => {
  const { context, page } = await freshPage();
  await web.typeScript(page, kLMatch);
  const chart = await web.canvasRgb(page);
  await web.typeScript(page, '<F11>');
  await expectSameScreen(page, kLMatch + '<F11>');
  assert.notEqual(web.screenDifference(await web.canvasRgb(page), chart), '', 'F11 changed the screen');
  await web.typeScript(page, 'x');
  assert.equal(web.screenDifference(await web.canvasRgb(page), chart), '', 'a key after F11 gives the chart back');
  assert.equal(await beepsOf(page), web.headlessRun(kLMatch + '<F11>x').beeps);
  assert.deepEqual(page.errors, []);
  await context.close();
});

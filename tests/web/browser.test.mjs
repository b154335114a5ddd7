// The browser build in a real Chromium, against the headless runner: the
// README's first session typed into the page leaves the canvas exactly as
// the headless screen of the same keys, and so do the other keys of the
// mapping table and the help page and the calculator opening and closing; net files and files opened from
// the disk stay in the browser's storage across a reload, a refused storage
// keeps nothing and a save into it beeps; print jobs are offered as
// downloads; once loaded, the page starts again with no server.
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
  // constant-Q circles before the next function key.
  const script = kLMatch + '<F1><F2><F3><Up><Up><Left><F4><Right><F6><F7>A<F7>z<F5>14<BS>46<Enter>+' +
    '<Ctrl-P>3<Enter>Y$<Tab><Tab> <Esc>$<F9><F10>';
  const { context, page } = await freshPage();
  await web.typeScript(page, script);
  await expectSameScreen(page, script);
  assert.equal(await beepsOf(page), web.headlessRun(script).beeps);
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
    assert.ok((await web.canvasRgb(page)).equals(before), `${open} then ${close} leaves the screen as it was`);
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

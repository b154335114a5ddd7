// The page's side of the browser back end, run before the program's module:
// keyboard and mouse events, the waits that let the browser run, the canvas, the beep,
// the persistent storage of the program's files and the downloads. The
// program reaches it through page_bridge.h; the page's controls use it too.
var VelmoraPage = (function () {
  'use strict';
  const kStoreDir = '/store';
  const kDbName = 'velmora-files';
  const kDbStore = 'files';
  const kToneHz = 800;
  const kToneSeconds = 0.25;
  const kFadeSeconds = 0.004;
  const kVolume = 0.15;

  const page = {
    events: [],          // keyboard and mouse events not yet taken by the program
    mouse: null,         // the mouse event the program takes now
    waitingForKey: false, // the program is idle with no key left
    dropsStoring: 0,     // files dropped on the page and not yet stored
    beeps: 0,
    programEnded: false,
    storageAvailable: false,
    fileNames: new Set(), // the files kept in the browser's storage
    script: '',          // the key script the program takes now
    scriptErrors: [],    // why the program refused a key script
    scriptMs: null,      // milliseconds from the last key script's coming to the program's wait after it
  };

  const el = (id) => document.getElementById(id);
  const canvas = el('screen');
  const context2d = canvas ? canvas.getContext('2d', { alpha: false }) : null;
  let wake = null;

  // --- keyboard

  // Keys the browser keeps: its own shortcuts with ctrl, alt or meta other
  // than the program's ctrl-O, ctrl-P, ctrl-R, ctrl-S, ctrl-E, ctrl-Z and
  // ctrl-Y. F11 and F12 are the program's.
  function browserKeeps(e) {
    if (e.metaKey) return true;
    if (e.ctrlKey && !e.altKey) return !['o', 'p', 'r', 's', 'e', 'z', 'y'].includes(e.key.toLowerCase());
    return e.altKey && !e.ctrlKey;
  }

  function fromControls(e) {
    return e.target && e.target.closest && e.target.closest('#controls') !== null;
  }

  function push(event) {
    page.events.push(event);
    page.waitingForKey = false;
    if (wake) wake();
  }

  window.addEventListener('keydown', (e) => {
    if (fromControls(e) || page.programEnded) return;
    if (!browserKeeps(e)) e.preventDefault();
    unlockAudio();
    const chars = Array.from(e.key);
    push({ type: 1, key: e.key, code: e.code || e.key, typed: chars.length === 1 ? chars[0].codePointAt(0) : 0,
           flags: (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.repeat ? 4 : 0) });
  }, true);
  window.addEventListener('keyup', (e) => {
    if (fromControls(e)) return;
    push({ type: 2, key: e.key, code: e.code || e.key, typed: 0, flags: 0 });
  }, true);
  window.addEventListener('blur', () => push({ type: 3, key: '', code: '', typed: 0, flags: 0 }));

  // --- mouse: presses and the wheel on the canvas, where it lies on the page
  // now (the program maps them to its picture's pixels)

  function pushMouse(e, wheel) {
    if (page.programEnded) return;
    const r = canvas.getBoundingClientRect();
    push({ type: 5, key: '', code: '', typed: 0, flags: 0,
           mouse: [wheel ? 1 : 0, wheel ? 0 : e.button, e.clientX - r.left, e.clientY - r.top, r.width, r.height,
                   wheel ? e.deltaX : 0, wheel ? e.deltaY : 0, wheel ? e.deltaMode : 0, e.shiftKey ? 1 : 0] });
  }
  if (canvas) {
    canvas.addEventListener('mousedown', (e) => pushMouse(e, false));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('wheel', (e) => { e.preventDefault(); pushMouse(e, true); }, { passive: false });
  }

  page.mouseValues = function (valuesPtr) {
    (page.mouse || []).forEach((v, i) => { HEAPF64[(valuesPtr >> 3) + i] = Number(v) || 0; });
  };

  // A key script of the headless runner (characters, named keys such as
  // <Esc>, <polls:N>): the program's polls take it as that runner's do,
  // ahead of the keyboard, so that a run stopped by <Esc> after N empty polls
  // ends exactly there, however busy the browser is.
  let scriptStart = null;
  page.typeScript = function (text) {
    if (page.programEnded) return;
    scriptStart = performance.now();
    page.scriptMs = null;
    push({ type: 4, key: '', code: '', typed: 0, flags: 0, script: String(text) });
  };

  page.nextEvent = function (keyPtr, codePtr, cap, infoPtr) {
    const e = page.events.shift();
    if (!e) return 0;
    if (e.type === 4) page.script = e.script;
    if (e.type === 5) page.mouse = e.mouse;
    stringToUTF8(e.key, keyPtr, cap);
    stringToUTF8(e.code, codePtr, cap);
    HEAP32[infoPtr >> 2] = e.typed;
    HEAP32[(infoPtr >> 2) + 1] = e.flags;
    return e.type;
  };

  // --- waits

  page.wait = function (ms, waitingForKey) {
    if (page.events.length > 0) return page.yieldOnce();
    page.waitingForKey = waitingForKey !== 0;
    if (page.waitingForKey && scriptStart !== null) {
      page.scriptMs = performance.now() - scriptStart;
      scriptStart = null;
    }
    return new Promise((resolve) => {
      const timer = setTimeout(done, ms);
      function done() {
        clearTimeout(timer);
        wake = null;
        page.waitingForKey = false;
        resolve();
      }
      wake = done;
    });
  };

  // A message to itself runs after the browser's pending work, with none of
  // the minimum delay of a timer.
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = () => { const resolve = yielded.shift(); if (resolve) resolve(); };
  page.yieldOnce = function () {
    return new Promise((resolve) => { yielded.push(resolve); channel.port2.postMessage(0); });
  };

  // --- canvas

  // The canvas is as high as the program's picture: the screen's 350 rows,
  // and the strip's below them. The page stretches it so that the screen's
  // rows keep their 4:3 shape, and the strip's rows with them.
  function shapeCanvas(rows) {
    canvas.height = rows;
    const shape = (4 * 350) / (3 * rows);
    canvas.style.setProperty('--shape', String(shape));
    canvas.style.aspectRatio = String(4 * 350) + ' / ' + String(3 * rows);
  }

  let picture = null;
  page.showRows = function (rgbaPtr, y1, y2, rows) {
    if (!context2d) return;
    if (canvas.height !== rows) shapeCanvas(rows);
    const size = canvas.width * canvas.height * 4;
    if (picture === null || picture.data.buffer !== HEAPU8.buffer || picture.data.byteOffset !== rgbaPtr ||
        picture.height !== canvas.height) {
      picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgbaPtr, size), canvas.width, canvas.height);
    }
    context2d.putImageData(picture, 0, 0, 0, y1, canvas.width, y2 - y1 + 1);
  };

  // --- the beep: an 800 Hz square wave of a quarter second

  let audio = null;
  let toneEnd = 0;
  function unlockAudio() {
    try {
      if (audio === null) audio = new AudioContext();
      if (audio.state === 'suspended') audio.resume();
    } catch (e) {
      audio = null;
    }
  }
  page.beep = function () {
    page.beeps++;
    if (audio === null) return;
    const t0 = Math.max(audio.currentTime, toneEnd);
    if (t0 - audio.currentTime > kToneSeconds / 2) return; // beeps never pile up
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = kToneHz;
    gain.gain.setValueAtTime(0, t0);
    gain.gain.linearRampToValueAtTime(kVolume, t0 + kFadeSeconds);
    gain.gain.setValueAtTime(kVolume, t0 + kToneSeconds - kFadeSeconds);
    gain.gain.linearRampToValueAtTime(0, t0 + kToneSeconds);
    tone.connect(gain).connect(audio.destination);
    tone.start(t0);
    tone.stop(t0 + kToneSeconds);
    toneEnd = t0 + kToneSeconds;
  };

  // --- storage: the program's current directory lives in memory and every
  // saved file is also kept in IndexedDB, one file a record.

  let db = null;
  let saving = Promise.resolve(true);

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function openDb() {
    return new Promise((resolve, reject) => {
      const r = indexedDB.open(kDbName, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(kDbStore);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
      r.onblocked = () => reject(new Error('storage blocked'));
    });
  }

  // The path of a stored file in the program's directory, or null for a name
  // that would lead out of it.
  function storePath(name) {
    const path = PATH.normalize(kStoreDir + '/' + name);
    return path.startsWith(kStoreDir + '/') && path.length > kStoreDir.length + 1 ? path : null;
  }

  function writeInMemory(path, bytes) {
    FS.mkdirTree(PATH.dirname(path));
    const temp = path + '.tmp';
    FS.writeFile(temp, bytes);
    FS.rename(temp, path);
  }

  page.openStorage = async function () {
    FS.mkdirTree(kStoreDir);
    FS.chdir(kStoreDir);
    try {
      db = await openDb();
      const tx = db.transaction(kDbStore, 'readonly');
      const store = tx.objectStore(kDbStore);
      const [names, contents] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      names.forEach((name, i) => {
        const path = storePath(name);
        if (path === null || !(contents[i] instanceof Uint8Array)) return;
        writeInMemory(path, contents[i]);
        page.fileNames.add(path.slice(kStoreDir.length + 1));
      });
      page.storageAvailable = true;
    } catch (e) {
      db = null;
      page.storageAvailable = false;
    }
    showFiles();
    return page.storageAvailable ? 1 : 0;
  };

  function keep(name, bytes) {
    return new Promise((resolve) => {
      if (db === null) return resolve(false);
      try {
        const tx = db.transaction(kDbStore, 'readwrite');
        tx.objectStore(kDbStore).put(bytes, name);
        tx.oncomplete = () => resolve(true);
        tx.onerror = (e) => { e.preventDefault(); resolve(false); };
        tx.onabort = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
  }

  async function saveNow(name, bytes) {
    const path = storePath(name);
    if (path === null) return false;
    let old = null;
    try {
      old = FS.analyzePath(path).exists ? FS.readFile(path) : null;
      writeInMemory(path, bytes);
    } catch (e) {
      return false;
    }
    const relative = path.slice(kStoreDir.length + 1);
    const kept = await keep(relative, bytes);
    if (kept) {
      page.fileNames.add(relative);
    } else {
      // The old file stays as it is kept, in memory too.
      try {
        if (old !== null) FS.writeFile(path, old); else FS.unlink(path);
      } catch (e) { /* nothing more to undo */ }
    }
    showFiles();
    return kept;
  }

  async function removeNow(name) {
    const path = storePath(name);
    if (path === null) return false;
    const relative = path.slice(kStoreDir.length + 1);
    if (!FS.analyzePath(path).exists) return true;
    const gone = await new Promise((resolve) => {
      if (db === null) return resolve(false);
      try {
        const tx = db.transaction(kDbStore, 'readwrite');
        tx.objectStore(kDbStore).delete(relative);
        tx.oncomplete = () => resolve(true);
        tx.onerror = (e) => { e.preventDefault(); resolve(false); };
        tx.onabort = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
    if (gone) {
      try { FS.unlink(path); } catch (e) { /* kept nowhere now */ }
      page.fileNames.delete(relative);
    }
    showFiles();
    return gone;
  }

  page.removeFile = function (name) {
    saving = saving.then(() => removeNow(name), () => removeNow(name));
    return saving.then((ok) => (ok ? 1 : 0));
  };

  // Files dropped on the page (once stored) and the one ?load= names, for
  // the program to open in its main loop, oldest first.
  const drops = [];
  const loadParameter = new URLSearchParams(window.location.search).get('load');
  if (loadParameter) drops.push(loadParameter);
  page.takeDrop = function (namePtr, cap) {
    if (drops.length === 0) return 0;
    const name = drops.shift();
    const length = lengthBytesUTF8(name);
    if (length + 1 > cap) return 0;
    stringToUTF8(name, namePtr, cap);
    return length;
  };

  // Saves one at a time, in the order asked.
  page.saveFile = function (name, bytes) {
    saving = saving.then(() => saveNow(name, bytes), () => saveNow(name, bytes));
    return saving.then((ok) => (ok ? 1 : 0));
  };

  // --- downloads and the controls of the page

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function showFiles() {
    const list = el('files');
    if (!list) return;
    list.textContent = '';
    const names = Array.from(page.fileNames).sort();
    for (const name of names) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.title = 'Download ' + name;
      button.addEventListener('click', () => {
        const path = storePath(name);
        if (path !== null && FS.analyzePath(path).exists) download(name.split('/').pop(), FS.readFile(path), 'application/octet-stream');
        canvas.focus();
      });
      item.appendChild(button);
      list.appendChild(item);
    }
    const empty = el('no-files');
    if (empty) empty.hidden = names.length > 0;
    const note = el('storage-note');
    if (note) note.hidden = page.storageAvailable;
  }

  function status(text) {
    const s = el('status');
    if (s) s.textContent = text;
  }

  // A file's name from the user's disk as a plain name in the program's
  // directory: no folders, no control characters.
  function plainName(name) {
    const base = String(name).split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f]/g, '').slice(0, 100);
    return base === '.' || base === '..' ? '' : base;
  }

  page.openFiles = async function (files) {
    const done = [];
    const stored = [];
    for (const file of Array.from(files)) {
      const name = plainName(file.name);
      const bytes = new Uint8Array(await file.arrayBuffer());
      const ok = name !== '' && (await page.saveFile(name, bytes)) === 1;
      done.push((ok ? 'stored ' : 'could not store ') + (name || file.name));
      if (ok) stored.push(name);
    }
    status(done.join(', '));
    return stored;
  };

  // The program names the files (velmora-<what>-NNN.<ext>); the files of
  // one print job or export share an entry of the list.
  page.offerFile = function (name, bytes, startsSet) {
    const list = el('print-jobs');
    if (!list) return;
    let item = list.lastElementChild;
    if (startsSet || !item) {
      item = document.createElement('li');
      list.appendChild(item);
    }
    const a = document.createElement('a');
    const type = name.endsWith('.png') ? 'image/png' : name.endsWith('.csv') ? 'text/csv' : 'application/octet-stream';
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    a.textContent = name;
    item.appendChild(a);
    item.appendChild(document.createTextNode(' '));
    const empty = el('no-print-jobs');
    if (empty) empty.hidden = true;
    // The status names the set by its first file.
    if (startsSet) status(name.replace(/\.[^.]*$/, '') + (name.startsWith('velmora-print-') ? ' printed' : ' written'));
  };

  // The program's state as the headless runner's --state writes it, read
  // while the program waits ("" before it starts).
  page.stateJson = function () {
    return UTF8ToString(Module['_velmora_state_json']());
  };

  // The program has given the screen back: the canvas goes dark.
  page.ended = function () {
    page.programEnded = true;
    if (context2d) {
      context2d.fillStyle = '#000';
      context2d.fillRect(0, 0, canvas.width, canvas.height);
    }
    const over = el('ended');
    if (over) over.hidden = false;
  };

  const input = el('open-file');
  if (input) {
    input.addEventListener('change', async () => {
      await page.openFiles(input.files);
      input.value = '';
      canvas.focus();
    });
  }
  if (canvas) canvas.addEventListener('pointerdown', () => canvas.focus());
  // A file dropped on the screen is stored and then opened as a measured load.
  if (canvas) {
    canvas.addEventListener('dragover', (e) => e.preventDefault());
    // The program is not idle until it has opened the file: it is woken as
    // a key wakes it, and takes the file in its main loop.
    canvas.addEventListener('drop', async (e) => {
      e.preventDefault();
      if (!e.dataTransfer) return;
      page.dropsStoring++;
      page.waitingForKey = false;
      try {
        drops.push(...(await page.openFiles(e.dataTransfer.files)).slice(0, 1));
      } finally {
        page.dropsStoring--;
      }
      page.waitingForKey = false;
      if (wake) wake();
      canvas.focus();
    });
  }
  // Keys typed on the page's controls stay there; closing a list hands the
  // keyboard back to the program.
  document.querySelectorAll('#controls details').forEach((d) => d.addEventListener('toggle', () => {
    if (!d.open && canvas) canvas.focus();
  }));

  // A fault the program cannot recover from stops it; the page says so.
  Module['onAbort'] = function () {
    page.ended();
    const over = el('ended');
    if (over) over.textContent = 'The program stopped after an internal error. Reload the page to start it again.';
  };

  return page;
})();

Module['velmoraPage'] = VelmoraPage;

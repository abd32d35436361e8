// The page's side of the app, run before the module starts: the command line from the address
// (index.html?drive=1&seed=N), the data folder as an IndexedDB mount loaded before main, the
// watch on its writes and their flushes, input that wakes a resting page, and window.quillmoor.
if (typeof window === 'object') (function () {
  const params = new URLSearchParams(location.search);
  const args = ['--data-dir', '/data'];
  const drive = params.get('drive') === '1';
  if (drive) args.push('--headless', '--drive');
  // (No destructuring here: Emscripten's own JavaScript optimiser mangles it.)
  params.forEach((value, key) => {
    if (key === 'drive') return;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => {
    resolveReady = resolve;
    rejectReady = reject;
  });

  // What changed in /data since the last flush began goes to IndexedDB one flush at a time.
  const storage = {
    changed: false,
    flushing: false,
    again: false,
    flushes: 0,
    waiters: [],
    flush() {
      if (storage.flushing) {
        storage.again = true;
        return;
      }
      storage.changed = false;
      storage.flushing = true;
      FS.syncfs(false, (error) => {
        storage.flushing = false;
        storage.flushes++;
        if (error) console.error('Quillmoor: the data could not be stored:', error);
        if (storage.again || storage.changed) {
          storage.again = false;
          storage.flush();
          return;
        }
        for (const done of storage.waiters.splice(0)) done();
        Module._qm_wake();
      });
    },
    // Resolves once every change made so far is in IndexedDB.
    settle() {
      if (storage.changed && !storage.flushing) storage.flush();
      if (!storage.flushing) return Promise.resolve();
      return new Promise((resolve) => storage.waiters.push(resolve));
    },
  };
  Module.qmStorage = storage;

  function pathOf(target) {
    if (typeof target === 'string') return target;
    if (typeof target === 'number') target = FS.getStream(target);
    return target && target.path ? target.path : '';
  }
  function watchWrites() {
    for (const name of ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate', 'ftruncate',
                        'symlink', 'utime', 'chmod']) {
      const original = FS[name];
      FS[name] = function (target) {
        if (pathOf(target).startsWith('/data/')) storage.changed = true;
        return original.apply(this, arguments);
      };
    }
  }

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('quillmoor-store');
    FS.syncfs(true, (error) => {
      if (error) console.error('Quillmoor: the stored data cannot be read:', error);
      watchWrites();
      removeRunDependency('quillmoor-store');
    });
  });

  function wake() {
    Module._qm_wake();
  }
  Module.onRuntimeInitialized = function () {
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart',
                        'touchmove', 'touchend', 'touchcancel', 'wheel']) {
      Module.canvas.addEventListener(type, wake, { passive: true });
    }
    for (const type of ['keydown', 'keyup']) window.addEventListener(type, wake);
    window.addEventListener('resize', () => Module._qm_page_resized());
    // A move to a screen of another pixel ratio (or a zoom) fires no resize everywhere.
    const watchRatio = () => matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener(
        'change', () => { Module._qm_page_resized(); watchRatio(); }, { once: true });
    watchRatio();
    document.addEventListener('visibilitychange', () => Module._qm_page_hidden(document.hidden ? 1 : 0));
  };
  Module.qmReady = () => resolveReady(window.quillmoor);
  // Frames drawn, and when each scene first showed (performance.now()), for measurements.
  const frames = { drawn: 0, firstShown: {} };
  Module.qmDrawn = (scene) => {
    frames.drawn++;
    if (!(scene in frames.firstShown)) frames.firstShown[scene] = performance.now();
  };
  Module.qmEnded = () => {
    window.quillmoor.ended = true;
  };
  Module.onAbort = (what) => rejectReady(new Error('Quillmoor stopped: ' + what));
  Module.onExit = (status) => {
    if (status !== 0) rejectReady(new Error('Quillmoor exited with status ' + status));
  };

  window.quillmoor = {
    ready,
    ended: false,
    // One driver command (a JSON line, or an object); resolves to the answer line once what the
    // command stored is in IndexedDB.
    drive(line) {
      const text = typeof line === 'string' ? line : JSON.stringify(line);
      const answer = Module.ccall('qm_drive', 'string', ['string'], [text]);
      return storage.settle().then(() => answer);
    },
    // A driven page draws the frame its commands left (it does so by itself a few times a second).
    show() {
      Module._qm_show_frame();
    },
    // A file of the page's folders (a driver screenshot, say) as base64.
    fileBase64(path) {
      const bytes = FS.readFile(path);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    },
    storage,
    frames,
  };
})();

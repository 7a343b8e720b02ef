// The page's layer around the program: the picture at the largest whole scale, fullscreen, sound
// after the first key or click, the player's files kept in IndexedDB, recordings downloaded and
// dropped, and the lines the program writes.
'use strict';
(function() {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const folder = '/fukami/bin';
  const query = new URLSearchParams(location.search);
  const lines = [];
  let soundWaiting = true;

  function say(text) { message.textContent = text; }

  function missing() {
    if (typeof WebAssembly !== 'object') return 'This browser has no WebAssembly: the game cannot run here.';
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl')))
      return 'This browser has no WebGL (or it is switched off): the game cannot show its picture.';
    return null;
  }

  // The picture at the largest whole multiple of its size that fits, black around it.
  function fit() {
    const stage = document.getElementById('stage');
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / 640, stage.clientHeight / 480)));
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // Browsers play no sound before the player's first key or click.
  function startSound() {
    if (Module.resumeAudio) Module.resumeAudio();
    if (soundWaiting && Module.sdlAudio && Module.sdlAudio.context.state === 'running') {
      soundWaiting = false;
      say('');
    }
  }
  window.addEventListener('keydown', startSound, true);
  window.addEventListener('mousedown', startSound, true);

  // The player's files: read from IndexedDB before the program starts, written back after each of
  // its safe writes (and when the page goes away), one write at a time.
  let syncing = false, again = false;
  function syncFiles() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('the player\'s files could not be kept: ' + error);
      if (again) { again = false; syncFiles(); }
    });
  }
  document.addEventListener('visibilitychange', () => { if (document.hidden && window.FS) syncFiles(); });

  function download(path) {
    const data = FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    link.download = path.split('/').pop();
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The recordings the game kept: the last game, the dated ones and the best runs'.
  document.getElementById('list').addEventListener('click', () => {
    const box = document.getElementById('recordings');
    if (box.style.display === 'block') { box.style.display = 'none'; return; }
    box.textContent = '';
    const found = [];
    const walk = (path) => {
      for (const name of FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const full = path + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full);
        else if (name.endsWith('.rep')) found.push(full);
      }
    };
    try { walk(folder); } catch (e) { /* no recordings yet */ }
    if (found.length === 0) box.textContent = 'no recording yet';
    for (const path of found.sort().reverse()) {
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = path.slice(folder.length + 1);
      link.addEventListener('click', (event) => { event.preventDefault(); download(path); });
      box.appendChild(link);
    }
    box.style.display = 'block';
  });

  // A recording dropped onto the page is kept among the player's files and played.
  window.addEventListener('dragover', (event) => { event.preventDefault(); document.body.classList.add('dragging'); });
  window.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const file = event.dataTransfer.files[0];
    if (!file) return;
    file.arrayBuffer().then((buffer) => {
      const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_');
      try { FS.mkdir(folder + '/dropped'); } catch (e) { /* there already */ }
      FS.writeFile(folder + '/dropped/' + name, new Uint8Array(buffer));
      FS.syncfs(false, () => { location.search = '?replay=' + encodeURIComponent('dropped/' + name); });
    });
  });

  const problem = missing();
  if (problem) {
    say(problem);
    window.Module = {noInitialRun: true};
    return;
  }

  window.Module = {
    canvas: canvas,
    lines: lines,
    syncFiles: syncFiles,
    print: (text) => { lines.push(text); console.log(text); },
    printErr: (text) => {
      lines.push(text);
      // The toolkit's own notes on its GL emulation are for the console only.
      if (text.startsWith('WARNING: using emscripten GL')) { console.warn(text); return; }
      console.error(text);
      say(text);
    },
    preRun: [() => {
      // SDL's drivers of the page (the program asks for a display otherwise).
      ENV.SDL_VIDEODRIVER = 'browser';
      ENV.SDL_AUDIODRIVER = 'browser';
      FS.mkdir('/fukami/bin');
      FS.mount(IDBFS, {}, folder);
      FS.chdir(folder);
      Module.addRunDependency('player files');
      FS.syncfs(true, (error) => {
        if (error) console.error('the player\'s files could not be read: ' + error);
        Module.removeRunDependency('player files');
      });
    }],
    onAudioOpen: (context) => {
      if (context.state === 'running') { soundWaiting = false; return; }
      say('Sound starts with your first key or click.');
      context.addEventListener('statechange', startSound);
    },
    onRuntimeInitialized: () => {
      const args = [];
      if (query.has('replay')) args.push('--replay', query.get('replay'));
      if (query.has('verify')) args.push('--verify', query.get('verify'));
      if (query.has('lang')) args.push('--lang', query.get('lang'));
      if (query.has('screenshot')) args.push('--screenshot', query.get('screenshot'), '/fukami/screenshot.bmp');
      if (!query.has('verify')) say('');
      canvas.focus();
      Module.started = performance.now();
      Module.callMain(args);
    },
    onExit: (status) => {
      Module.exitStatus = status;
      syncFiles();
      if (!query.has('verify')) say('The game has ended. Reload the page to play again.');
    },
  };
})();

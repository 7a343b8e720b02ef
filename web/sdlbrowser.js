// The page's side of SDL's browser drivers (web/sdl/SDL_browser*.c): the canvas's WebGL context,
// the window's title and Web Audio.
mergeInto(LibraryManager.library, {
  sdl_browser_has_canvas: function() {
    return typeof document !== 'undefined' && !!Module['canvas'];
  },

  sdl_browser_open_gl__deps: ['$Browser', '$GL'],
  sdl_browser_open_gl: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    if (!Module.ctx) {
      // Kept after each frame: the page's tests and screenshots read what the game drew last.
      var ctx = Browser.createContext(canvas, true, true,
        {antialias: false, depth: true, stencil: false, alpha: false, preserveDrawingBuffer: true});
      if (!ctx) return 0;
    }
    if (Module['onVideoMode']) Module['onVideoMode'](width, height);
    return 1;
  },

  sdl_browser_set_title: function(title) {
    if (typeof document !== 'undefined') document.title = UTF8ToString(title);
  },

  sdl_browser_has_audio: function() {
    return typeof window !== 'undefined' && !!(window.AudioContext || window.webkitAudioContext);
  },

  // A script processor pulls each block from SDL's callback (sdl_browser_fill_audio) as 16-bit
  // interleaved samples in `buffer` and plays them. Browsers start the context suspended until the
  // player's first key or click; the page resumes it then (Module.resumeAudio).
  sdl_browser_open_audio: function(frequency, channels, samples, buffer) {
    var Context = window.AudioContext || window.webkitAudioContext;
    var context;
    try {
      context = new Context({sampleRate: frequency});
    } catch (e) {
      context = new Context();
    }
    var node = context.createScriptProcessor(samples, 0, channels);
    node.onaudioprocess = function(event) {
      Module['_sdl_browser_fill_audio']();
      var output = event.outputBuffer;
      var frames = output.length;
      var base = buffer >> 1;
      for (var c = 0; c < channels; ++c) {
        var data = output.getChannelData(c);
        for (var i = 0; i < frames; ++i) data[i] = HEAP16[base + i * channels + c] / 32768;
      }
    };
    node.connect(context.destination);
    Module.sdlAudio = {context: context, node: node};
    Module.resumeAudio = function() {
      if (Module.sdlAudio && Module.sdlAudio.context.state !== 'running') Module.sdlAudio.context.resume();
    };
    if (Module['onAudioOpen']) Module['onAudioOpen'](context);
    return 1;
  },

  sdl_browser_close_audio: function() {
    if (!Module.sdlAudio) return;
    Module.sdlAudio.node.disconnect();
    Module.sdlAudio.context.close();
    Module.sdlAudio = null;
  },
});

// GL calls the emulation lacks: the current colour among glGetFloatv's answers, GL_CLAMP (WebGL
// clamps to the edge only), and glGetTexImage through a framebuffer (WebGL can't read a texture).
mergeInto(LibraryManager.library, {
  glGetFloatv__deps: ['$emscriptenWebGLGet', '$GLImmediate'],
  glGetFloatv: function(name, p) {
    if (name == 0x0B00 /* GL_CURRENT_COLOR */) {
      for (var i = 0; i < 4; ++i) HEAPF32[(p >> 2) + i] = GLImmediate.clientColor[i];
      return;
    }
    emscriptenWebGLGet(name, p, 2 /* float */);
  },

  glTexParameteri: function(target, name, value) {
    if (value == 0x2900 /* GL_CLAMP */) value = 0x812F /* GL_CLAMP_TO_EDGE */;
    GLctx.texParameteri(target, name, value);
  },
});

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

  // Each frame's time on the page's thread, from the end of the last yield to the swap: what the
  // program spends drawing a frame, kept for the page's figures (Module.frameTimes, milliseconds).
  sdl_browser_frame_done: function() {
    var now = performance.now();
    if (Module.frameStart !== undefined) {
      Module.frameTimes = Module.frameTimes || [];
      if (Module.frameTimes.length < 600) Module.frameTimes.push(now - Module.frameStart);
    }
    Module.frames = (Module.frames || 0) + 1;
    if (Module.frames === 1) Module.firstFrame = now;
    Module.frameStart = undefined;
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
      var peak = 0;
      for (var c = 0; c < channels; ++c) {
        var data = output.getChannelData(c);
        for (var i = 0; i < frames; ++i) {
          var sample = HEAP16[base + i * channels + c];
          data[i] = sample / 32768;
          if (sample > peak) peak = sample;
        }
      }
      // The loudest sample played so far, for the page's test.
      if (peak > (Module.audioPeak || 0)) Module.audioPeak = peak;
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
// clamps to the edge only), and glReadPixels of RGB bytes (WebGL reads RGBA only).
mergeInto(LibraryManager.library, {
  glGetFloatv__deps: ['$emscriptenWebGLGet', '$GLImmediate'],
  glGetFloatv: function(name, p) {
    if (name == 0x0B00 /* GL_CURRENT_COLOR */) {
      for (var i = 0; i < 4; ++i) HEAPF32[(p >> 2) + i] = GLImmediate.clientColor[i];
      return;
    }
    emscriptenWebGLGet(name, p, 2 /* float */);
  },

  // The alignment of the rows glReadPixels writes, which WebGL's own reading leaves to us.
  $packAlignment: 4,
  glPixelStorei__deps: ['$packAlignment'],
  glPixelStorei: function(name, value) {
    if (name == 0x0CF5 /* GL_UNPACK_ALIGNMENT */) GL.unpackAlignment = value;
    if (name == 0x0D05 /* GL_PACK_ALIGNMENT */) packAlignment = value;
    GLctx.pixelStorei(name, value);
  },

  glReadPixels__deps: ['$packAlignment'],
  glReadPixels: function(x, y, width, height, format, type, pixels) {
    var channels = format == 0x1907 /* GL_RGB */ ? 3 : 4;
    var stride = Math.ceil(width * channels / packAlignment) * packAlignment;
    var rgba = new Uint8Array(width * height * 4);
    GLctx.readPixels(x, y, width, height, 0x1908 /* GL_RGBA */, type, rgba);
    for (var row = 0; row < height; ++row)
      for (var column = 0; column < width; ++column)
        for (var c = 0; c < channels; ++c)
          HEAPU8[pixels + row * stride + column * channels + c] = rgba[(row * width + column) * 4 + c];
  },

  glTexParameteri: function(target, name, value) {
    if (value == 0x2900 /* GL_CLAMP */) value = 0x812F /* GL_CLAMP_TO_EDGE */;
    GLctx.texParameteri(target, name, value);
  },
});

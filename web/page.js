// The page around the game: loading, WebGL check, the closing screen, audio unlock, the back button,
// storing the saves when the page is hidden, and window.rimshot for tests and benchmarks.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var show = function (id, shown) {
    document.getElementById(id).hidden = !shown;
  };
  var fail = function (text) {
    document.getElementById('failure').textContent = text;
    show('loading', false);
    show('failed', true);
  };

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (error) {
      return false;
    }
  }
  if (!hasWebGL()) {
    fail('Rimshot needs WebGL, which this browser does not offer or has switched off. ' +
      'Try another browser, or turn hardware acceleration on.');
    return;
  }

  var firstFrame;
  var closed = false;
  var api = (window.rimshot = {
    loadStarted: performance.now(),
    firstFrameAt: null,
    firstFrame: new Promise(function (resolve) {
      firstFrame = resolve;
    }),
    closed: false,
    // The game's state, as `rimshot --dump-state` prints it at exit; stateHash, a 64-bit number that a
    // JavaScript number cannot hold exactly, is given as its decimal text.
    dumpState: function () {
      var text = Module.UTF8ToString(Module._rimshot_dump_state());
      return JSON.parse(text.replace(/"stateHash":(\d+)/, '"stateHash":"$1"'));
    },
    // The game's own frame timer, in milliseconds (input, update and drawing of one frame).
    frameTime: function () {
      return {
        last: Module._rimshot_frame_time(0),
        mean: Module._rimshot_frame_time(1),
        worst: Module._rimshot_frame_time(2),
        frames: Module._rimshot_frame_time(3)
      };
    },
    // Clicks the named control at the next frame, as `rimshot --press NAME@F` does.
    press: function (control) {
      Module.ccall('rimshot_press', null, ['string'], [control]);
    },
    // Resolves once the saves are stored in IndexedDB.
    persist: function () {
      return Module.persist ? Module.persist() : Promise.resolve();
    }
  });

  var Module = (window.Module = {
    canvas: canvas,
    verbose: /[?&]verbose\b/.test(location.search),
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    setStatus: function (text) {
      var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) {
        document.getElementById('progress').style.width = (100 * parts[1] / parts[2]) + '%';
      }
    },
    onFirstFrame: function () {
      api.firstFrameAt = performance.now();
      show('loading', false);
      canvas.focus();
      firstFrame(api.firstFrameAt - api.loadStarted);
    },
    onNoWebGL: function (reason) {
      fail('Rimshot cannot draw in this page (' + reason + '). It needs WebGL: try another browser, ' +
        'or turn hardware acceleration on.');
    },
    // The exit question's yes: a page cannot close itself, so it says goodbye once the saves are stored.
    onClosed: function () {
      closed = api.closed = true;
      show('closed', true);
      api.persist().then(function () {
        document.getElementById('again').disabled = false;
      });
    },
    onAbort: function (what) {
      fail('Rimshot stopped: ' + what);
    }
  });

  document.getElementById('again').addEventListener('click', function () {
    location.reload();
  });

  // Browsers keep sound off until the player touches the page.
  function unlockAudio() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') {
      context.resume();
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
    window.addEventListener(name, unlockAudio, true);
  });

  // The browser's back button is the game's back key: each press comes back to the page as a new entry.
  history.pushState({ rimshot: true }, '');
  window.addEventListener('popstate', function () {
    if (closed) {
      return;
    }
    if (Module._rimshot_press_back) {
      Module._rimshot_press_back();
    }
    history.pushState({ rimshot: true }, '');
  });

  // A phone may end a hidden page without warning: the saves go to IndexedDB first.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      api.persist();
    }
  });
  window.addEventListener('pagehide', function () {
    api.persist();
  });

  var script = document.createElement('script');
  script.src = 'rimshot.js';
  script.async = true;
  script.onerror = function () {
    fail('The game could not be loaded. Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();

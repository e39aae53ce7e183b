// The floor page of the benchmarks (tools/bench): the game's page cut down to what timing needs. The
// program only clears and presents the canvas; window.rimshot gives the same firstFrame and frameTime()
// as the game's page, so that both are loaded and timed alike.
(function () {
  'use strict';
  var firstFrame;
  var api = (window.rimshot = {
    loadStarted: performance.now(),
    firstFrameAt: null,
    firstFrame: new Promise(function (resolve) {
      firstFrame = resolve;
    }),
    frameTime: function () {
      return {
        last: Module._rimshot_frame_time(0),
        mean: Module._rimshot_frame_time(1),
        worst: Module._rimshot_frame_time(2),
        frames: Module._rimshot_frame_time(3)
      };
    }
  });
  var Module = (window.Module = {
    canvas: document.getElementById('canvas'),
    onFirstFrame: function () {
      api.firstFrameAt = performance.now();
      firstFrame(api.firstFrameAt - api.loadStarted);
    }
  });
  var script = document.createElement('script');
  script.src = 'window_floor.js';
  script.async = true;
  document.body.appendChild(script);
})();

// What the page adds around the game for a browser and a phone: the view's shape, the
// fullscreen button, the screen kept awake while a level is played, the game paused while
// the tab is hidden, and sharing a picture. (Sound starts on the first touch, click or key
// by SDL's own resuming of its audio context.) Loaded before
// the game's own script; it extends the Module the game then uses.
'use strict';

(function () {
  var Module = (window.Module = window.Module || {});

  // --- the view: the page's whole shape, up to 21:9 ------------------------------------
  // The game lays itself out for any shape up to 21:9, as the desktop window does: a wide
  // one shows more of the street, a tall one (a phone held upright, a narrow window) more
  // sky, with the street and the controls at the bottom edge, under the thumbs. Wider than
  // 21:9 the game is shown at 21:9, as large as fits, centred on black (the menus need that
  // much height). On a phone held upright a line suggests turning it for a bigger view.
  var WIDEST = 21 / 9;

  function canvas() {
    return Module.canvas || document.getElementById('canvas');
  }

  // In the browser's language where the game speaks it, else English.
  var TURN_HINTS = {
    en: 'Turn your phone for a bigger view',
    vi: 'Xoay ngang điện thoại để xem lớn hơn',
    pt: 'Vire o telemóvel para ver maior',
    es: 'Gira el teléfono para verlo más grande',
    fr: 'Tournez votre téléphone pour agrandir',
    de: 'Dreh dein Handy für eine größere Ansicht',
    ru: 'Поверните телефон, чтобы увеличить',
    pl: 'Obróć telefon, aby powiększyć',
  };
  function turnHintText() {
    var language = (navigator.language || 'en').slice(0, 2).toLowerCase();
    return TURN_HINTS[language] || TURN_HINTS.en;
  }

  function hint() {
    var line = document.getElementById('turn-hint');
    if (!line) {
      line = document.createElement('div');
      line.id = 'turn-hint';
      line.textContent = '\u21BB ' + turnHintText();
      line.style.cssText =
        // Under the display's top bar, over the sky: the street and the controls are below.
        'position:fixed;left:0;right:0;top:calc(env(safe-area-inset-top, 0px) + 64px);' +
        'text-align:center;color:#fff;text-shadow:0 1px 3px #000;' +
        'font:16px sans-serif;pointer-events:none;display:none;z-index:5';
      document.body.appendChild(line);
    }
    return line;
  }

  function layOut() {
    var view = canvas();
    if (!view) return;
    var width = window.innerWidth;
    var height = window.innerHeight;
    var ratio = Math.min(WIDEST, width / height);
    var shownWidth = width;
    var shownHeight = Math.round(width / ratio);
    if (shownHeight > height) {
      shownHeight = height;
      shownWidth = Math.round(height * ratio);
    }
    view.style.position = 'absolute';
    view.style.width = shownWidth + 'px';
    view.style.height = shownHeight + 'px';
    view.style.left = Math.floor((width - shownWidth) / 2) + 'px';
    view.style.top = Math.floor((height - shownHeight) / 2) + 'px';
    var upright = height > width && 'ontouchstart' in window;
    hint().style.display = upright ? 'block' : 'none';
  }

  // Before the game's own resize handling, which takes the canvas's size from its style.
  window.addEventListener('resize', layOut);
  window.addEventListener('orientationchange', layOut);
  document.addEventListener('DOMContentLoaded', layOut);

  // --- fullscreen from a button -----------------------------------------------------------
  function fullscreenButton() {
    if (!document.fullscreenEnabled || document.getElementById('fullscreen-button')) return;
    var button = document.createElement('button');
    button.id = 'fullscreen-button';
    button.title = 'Fullscreen';
    button.setAttribute('aria-label', 'Fullscreen');
    // Four corners: the picture's edges spreading to the screen's.
    button.innerHTML =
      '<svg viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#fff" stroke-width="2.5" ' +
      'stroke-linecap="round"><path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5"/></svg>';
    button.style.cssText =
      'position:fixed;right:8px;bottom:8px;z-index:10;width:40px;height:40px;border:0;' +
      'border-radius:8px;background:rgba(0,0,0,0.45);padding:8px;line-height:0;' +
      'cursor:pointer;touch-action:manipulation';
    button.addEventListener('click', function (event) {
      event.stopPropagation();
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
      } else {
        document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
      }
    });
    // The button is the page's, not the game's: its touches do not reach the game.
    ['touchstart', 'touchend', 'mousedown', 'mouseup'].forEach(function (type) {
      button.addEventListener(type, function (event) { event.stopPropagation(); });
    });
    document.body.appendChild(button);
    document.addEventListener('fullscreenchange', function () {
      showFullscreenButton();
      layOut();
    });
  }
  // Shown until the page is fullscreen, and never over a level: the corner is the display's.
  function showFullscreenButton() {
    var button = document.getElementById('fullscreen-button');
    if (button) button.style.display = document.fullscreenElement || playing ? 'none' : 'block';
  }
  document.addEventListener('DOMContentLoaded', fullscreenButton);

  // --- the screen kept awake during play -------------------------------------------------
  var playing = false;
  var wakeLock = null;
  function keepAwake() {
    var wanted = playing && document.visibilityState === 'visible';
    if (wanted && !wakeLock && navigator.wakeLock) {
      wakeLock = 'asking';
      navigator.wakeLock.request('screen').then(
        function (lock) {
          wakeLock = lock;
          lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
          if (!playing) keepAwake();
        },
        function () { wakeLock = null; }  // refused (no gesture yet, battery saver): no matter
      );
    } else if (!wanted && wakeLock && wakeLock !== 'asking') {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () {});
    }
  }
  Module.stompolisPlaying = function (value) {
    playing = value;
    keepAwake();
    showFullscreenButton();
  };
  Module.stompolisIsKeptAwake = function () { return !!wakeLock && wakeLock !== 'asking'; };

  // --- the game paused while the tab is hidden --------------------------------------------
  document.addEventListener('visibilitychange', function () {
    var visible = document.visibilityState === 'visible';
    if (Module._stompolis_page_visible) Module._stompolis_page_visible(visible ? 1 : 0);
    keepAwake();
  });

  // --- sharing a picture ------------------------------------------------------------------
  // Returns true when the picture is downloaded, false when the share sheet takes it.
  Module.stompolisShare = function (bytes, name) {
    var file = null;
    try {
      file = new File([bytes], name, { type: 'image/jpeg' });
    } catch (error) {
      file = null;
    }
    if (file && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: 'Stompolis' }).catch(function () {});
      return false;
    }
    var url = URL.createObjectURL(new Blob([bytes], { type: 'image/jpeg' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return true;
  };

  // --- what the browser tests read --------------------------------------------------------
  if (/[?&]test(=|&|$)/.test(location.search)) {
    var text = function (pointer) {
      var heap = Module.HEAPU8;
      var end = pointer;
      while (heap[end]) ++end;
      return new TextDecoder().decode(heap.subarray(pointer, end));
    };
    // Writes the name of the node asked about where the game reads it.
    var ask = function (name) {
      var buffer = Module._stompolis_test_name_buffer();
      var bytes = new TextEncoder().encode(name);
      Module.HEAPU8.set(bytes.subarray(0, 127), buffer);
      Module.HEAPU8[buffer + Math.min(bytes.length, 127)] = 0;
    };
    var state = function () { return JSON.parse(text(Module._stompolis_test_state())); };
    window.stompolisTest = {
      ready: function () { return !!Module._stompolis_test_state && !!Module.HEAPU8; },
      // The screen, the dinosaur, the buildings standing and the storage, read together.
      state: state,
      // Where the named node of the running screen is on the page (CSS pixels), or null.
      nodeOnPage: function (name) {
        ask(name);
        var x = Module._stompolis_test_node_centre(0);
        var y = Module._stompolis_test_node_centre(1);
        if (isNaN(x) || isNaN(y)) return null;
        var rect = canvas().getBoundingClientRect();
        var visibleHeight = state().visibleHeight;
        return {
          x: rect.left + (x / 1280) * rect.width,
          y: rect.top + (1 - y / visibleHeight) * rect.height,
        };
      },
      // The string of the named text of the running screen ("" when none).
      nodeText: function (name) {
        ask(name);
        return text(Module._stompolis_test_node_text());
      },
      keptAwake: function () { return Module.stompolisIsKeptAwake(); },
    };
  }
})();

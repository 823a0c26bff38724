// The game's web page: shows the start screen, then loads the game with a progress bar,
// places the canvas and the panel of controls so that the panel never lies over the game's
// picture, sizes the canvas's pixels by the screen's, and hands the page's controls, keys, files and touches to the
// game. Runs before tovekin_start.js, level_editing.js, community.js and tovekin.js (the last
// three of which it starts), which find Module here.
"use strict";
var Module;
(function () {
  var canvas = document.getElementById("canvas");
  var stage = document.getElementById("stage");
  var panel = document.getElementById("panel");
  var menuButton = document.getElementById("menu-button");
  var levelFile = document.getElementById("level-file");
  var message = document.getElementById("message");
  var loading = document.getElementById("loading");
  var loadingText = document.getElementById("loading-text");
  var loadingProgress = document.getElementById("loading-progress");
  var soundButton = document.getElementById("sound");

  var GAP = 8;           // CSS pixels between the picture, the panel and the window's edges
  var COLUMN_WIDTH = 220; // the panel as a column beside the picture, at most
  var MIN_COLUMN = 120;   // and at least

  // Module.showMessage writes a line under the controls: an error, or a word of success.
  function showMessage(text, done) {
    message.textContent = text;
    message.classList.toggle("done", !!done && text !== "");
  }

  var served = location.protocol === "http:" || location.protocol === "https:";

  // ---- loading ------------------------------------------------------------------------
  // First the start screen (tovekin_start.js and its module, fetched with the page): the
  // level select alone, in a module a fraction of the game's, so that a screen the player
  // can use comes as soon as a bare page's first frame would. Once it is up, the game's
  // module is fetched and compiled while tovekin.js loads, its bytes counted for the
  // progress bar; when the game is ready to run, the start screen stops and hands it the
  // canvas and where the player left the level select. WASM_BYTES is the module's size,
  // written in by the build: a compressed response's length says nothing of what it
  // unpacks to.
  var WASM_BYTES = 0;
  var gameLoading = document.getElementById("game-loading");
  var gameFraction = 0;  // of the game's bytes, drawn by the start screen
  function showProgress(fraction, text) {
    gameFraction = Math.max(0, Math.min(1, fraction / 0.9));
    loadingProgress.value = Math.max(0, Math.min(1, fraction));
    loadingText.textContent = text;
    gameLoading.textContent = text;
  }
  function countedResponse(response) {
    var total = WASM_BYTES || Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !total || typeof ReadableStream === "undefined") return response;
    var received = 0;
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            controller.close();
            showProgress(0.9, "Starting the game…");
            return;
          }
          received += part.value.length;
          var fraction = Math.min(received / total, 1);
          showProgress(0.9 * fraction, "Loading the game… " + Math.round(100 * fraction) + " %");
          controller.enqueue(part.value);
        });
      },
    });
    return new Response(counted, { headers: response.headers });
  }
  // A module fetched and compiled, its response passed through `counted` if given. A server
  // that does not say application/wasm gets the bytes compiled whole.
  function compileModule(name, counted) {
    return fetch(name, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(name + ": " + response.status);
      var type = response.headers.get("Content-Type") || "";
      if (counted) response = counted(response);
      if (WebAssembly.compileStreaming && type.indexOf("application/wasm") === 0) {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }
  // A loader's instantiateWasm for a module compiled ahead: `beforeMain` runs right before
  // the module's main, which runs within receiveInstance.
  function instantiateCompiled(compiled, onFailure, beforeMain) {
    return function (imports, receiveInstance) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          if (beforeMain) beforeMain();
          receiveInstance(instance, module);
        });
      }).catch(onFailure);
      return {};  // the exports come later, through receiveInstance
    };
  }
  function gameDidNotLoad(what) {
    loadingText.textContent = "The game did not load.";
    gameLoading.textContent = "The game did not load.";
    showMessage("error: the game did not load (" + what + ")");
  }
  // The start screen's module is compiled from here on, while its loader comes.
  var compiledStart = served ? compileModule("tovekin_start.wasm") : null;
  var compiledGame = null;
  var start = null;  // the start screen's module, until the game takes over
  var startFailed = false;

  // The ending's photograph is not in the module, so that the module comes sooner: the game
  // asks for it once its first frame is on screen and takes it from Module.endingPhoto.
  function fetchEndingPhoto() {
    fetch("ending_photo.png", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error("ending_photo.png: " + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      Module.endingPhoto = new Uint8Array(bytes);
    }).catch(function (error) {
      showMessage("error: the ending's photograph did not load (" + error + ")");
    });
  }

  Module = {
    canvas: canvas,
    showMessage: function (text) { showMessage(text); },
    showDone: function (text) { showMessage(text, true); },
    focusLost: false,  // read and cleared by the game once a frame
    fetchEndingPhoto: fetchEndingPhoto,
    ready: false,      // the first frame is on screen
    screen: "level-select",
    editing: false,
  };
  if (served) {
    Module.instantiateWasm = function (imports, receiveInstance) {
      // The start screen stops right before the game's main, in the same task: no key or
      // frame comes between its last frame and the game's start.
      return instantiateCompiled(compiledGame, gameDidNotLoad, function () {
        if (start) start._tovekin_start_hand_over();
        start = null;
      })(imports, receiveInstance);
    };
  } else {
    // Opened as a file: a browser fetches nothing beside it, so the page says how to serve
    // it, and the module is never started.
    loading.hidden = true;
    document.getElementById("served-note").hidden = false;
    Module.instantiateWasm = function () { return {}; };
  }

  // The game's first frame: the controls that hand it something act from now on.
  Module.gameReady = function () {
    Module.ready = true;
    performance.mark("tovekin: game ready");  // for the page's timings (scripts/bench)
    loading.hidden = true;
    gameLoading.hidden = true;
    document.querySelectorAll("[data-needs-game]").forEach(function (control) {
      control.disabled = false;
    });
    if (soundMuted) Module._tovekin_set_sound_muted(1);
    setTimeout(registerServiceWorker, 0);  // not in the first frame's own time
  };

  // ---- sound ----------------------------------------------------------------------------
  // The game opens its audio device at the player's first key, click or touch (a browser
  // plays no sound before one), or with the first level.
  Module.playerActed = false;
  ["keydown", "mousedown", "pointerdown", "touchend"].forEach(function (name) {
    window.addEventListener(name, function () { Module.playerActed = true; },
                            { capture: true, passive: true });
  });

  // Off or on for the tab's session: the page's button and the game's F8 both switch it.
  var SOUND_KEY = "tovekin.sound-muted";
  var soundMuted = false;
  try { soundMuted = sessionStorage.getItem(SOUND_KEY) === "1"; } catch (e) { /* no storage */ }
  function showSound() {
    soundButton.setAttribute("aria-pressed", soundMuted ? "true" : "false");
    soundButton.textContent = soundMuted ? "Sound: off (F8)" : "Sound: on (F8)";
  }
  function switchSound(muted) {
    soundMuted = muted;
    try { sessionStorage.setItem(SOUND_KEY, muted ? "1" : "0"); } catch (e) { /* no storage */ }
    showSound();
  }
  // Told by the game once a frame when the sound was switched; before the game's first
  // frame the page's own choice stands, and the game takes it then.
  Module.setSoundMuted = function (muted) {
    if (Module.ready) switchSound(muted);
  };
  // The button, and F8 on the start screen before the game is in.
  function flipSound() {
    if (Module.ready) {
      Module._tovekin_set_sound_muted(soundMuted ? 0 : 1);  // the game tells the page back
    } else {
      switchSound(!soundMuted);  // applied when the game starts
    }
  }
  soundButton.addEventListener("click", flipSound);
  window.addEventListener("keydown", function (event) {
    if (event.key === "F8" && !event.repeat && !Module.ready) flipSound();
  });
  showSound();

  // ---- layout ---------------------------------------------------------------------------
  // The game letterboxes a square picture into the canvas; the panel goes beside it (a
  // window wider than tall) or below it (taller than wide; above it on a touch screen,
  // whose buttons sit in the bottom corners) where the bars leave room, else it folds into
  // the menu button, which the canvas makes room for when no bar holds it. On a touch screen
  // a level in play has the whole screen.
  var touchScreen = window.matchMedia("(pointer: coarse)");
  var menuOpen = false;
  var area = { width: 0, height: 0, scale: 1 };

  function place(element, left, top, width, height) {
    element.style.left = left + "px";
    element.style.top = top + "px";
    element.style.width = width === null ? "" : width + "px";
    element.style.height = height === null ? "" : height + "px";
  }

  // The panel's height when laid out `width` wide, as a column or in rows.
  function panelHeight(width, column) {
    panel.classList.toggle("column", column);
    panel.classList.remove("popup");
    panel.hidden = false;
    place(panel, 0, 0, width, null);
    panel.style.maxHeight = "";
    return panel.getBoundingClientRect().height;
  }

  function layOut() {
    var w = window.innerWidth, h = window.innerHeight;
    var wide = w >= h;
    var side = Math.min(w, h);
    var bar = wide ? (w - side) / 2 : (h - side) / 2;  // each letterbox bar
    var top = touchScreen.matches;
    var stageBox = { left: 0, top: 0, width: w, height: h };
    var mode;

    if (document.fullscreenElement || (top && Module.screen === "play")) {
      mode = "hidden";
    } else if (wide && bar - 2 * GAP >= MIN_COLUMN &&
               panelHeight(Math.min(COLUMN_WIDTH, bar - 2 * GAP), true) <= h - 2 * GAP) {
      mode = "column";
    } else if (!wide && panelHeight(w - 2 * GAP, false) <= bar - 2 * GAP) {
      mode = "rows";
    } else {
      mode = "menu";
    }

    panel.hidden = mode === "hidden" || (mode === "menu" && !menuOpen);
    menuButton.hidden = mode !== "menu";
    panel.classList.toggle("column", mode === "column");
    panel.classList.toggle("popup", mode === "menu");
    panel.style.maxHeight = "";
    if (mode === "column") {
      var width = Math.min(COLUMN_WIDTH, bar - 2 * GAP);
      place(panel, w - bar + GAP, GAP, width, null);
    } else if (mode === "rows") {
      var rowsHeight = panelHeight(w - 2 * GAP, false);
      place(panel, GAP, top ? GAP : h - GAP - rowsHeight, w - 2 * GAP, null);
    } else if (mode === "menu") {
      menuButton.hidden = false;
      var button = menuButton.getBoundingClientRect();
      var need = (wide ? button.width : button.height) + 2 * GAP;
      if (bar < need) {
        // No bar holds the button: the canvas gives up a strip for it.
        if (wide) stageBox.width = w - need;
        else { stageBox.top = need; stageBox.height = h - need; }
      }
      var buttonTop = GAP;
      menuButton.style.right = "auto";
      place(menuButton, w - GAP - button.width, buttonTop, null, null);
      menuButton.setAttribute("aria-expanded", menuOpen ? "true" : "false");
      if (menuOpen) {
        var popupWidth = Math.min(w - 2 * GAP, 360);
        place(panel, w - GAP - popupWidth, buttonTop + button.height + GAP, popupWidth, null);
        panel.style.maxHeight = (h - buttonTop - button.height - 3 * GAP) + "px";
      }
    }

    if (document.fullscreenElement) stageBox = { left: 0, top: 0, width: w, height: h };
    place(stage, stageBox.left, stageBox.top, stageBox.width, stageBox.height);
    // The canvas's own pixels are the screen's: its CSS size times the device pixel ratio.
    var ratio = window.devicePixelRatio || 1;
    area.width = Math.max(1, Math.round(stageBox.width * ratio));
    area.height = Math.max(1, Math.round(stageBox.height * ratio));
    area.scale = area.width / Math.max(1, stageBox.width);
    document.body.dataset.layout = mode;
  }

  // Read by the game before each frame (page.cpp): the size its window takes, in the
  // screen's pixels, and the pixels of one CSS pixel.
  Module.gameArea = function () { return [area.width, area.height, area.scale]; };

  // Told by the game whenever its screen changes: "level-select", "play" or "editor".
  Module.setScreen = function (screen) {
    if (screen === Module.screen) return;  // as the first frame says: the page began there
    Module.screen = screen;
    Module.editing = screen === "editor";
    layOut();
  };

  function closeMenu(focusCanvas) {
    if (!menuOpen) return;
    menuOpen = false;
    layOut();
    if (focusCanvas) canvas.focus();
  }
  menuButton.addEventListener("click", function () {
    menuOpen = !menuOpen;
    layOut();
    if (menuOpen) panel.querySelector("button:not(:disabled)").focus();
  });

  window.addEventListener("resize", layOut);
  touchScreen.addEventListener("change", layOut);
  // A change of the device pixel ratio (a zoom, another screen) resizes the canvas's pixels.
  (function followRatio() {
    var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", function () { layOut(); followRatio(); }, { once: true });
  })();

  // ---- touches --------------------------------------------------------------------------
  // The fingers on the canvas, read by the game once a frame (sample_touch.cpp) in CSS
  // pixels from the canvas's corner, the points its touch buttons are laid out in: each one
  // down now, and each one lifted since the last frame, so that a tap shorter than a frame
  // still counts. raylib's web platform makes one finger
  // its mouse and sees no second one.
  Module.touches = { down: new Map(), lifted: [], started: false };
  function followTouches(event) {
    var touches = Module.touches;
    var box = canvas.getBoundingClientRect();
    for (var i = 0; i < event.changedTouches.length; i++) {
      var touch = event.changedTouches[i];
      var point = { x: touch.clientX - box.left, y: touch.clientY - box.top };
      if (event.type === "touchstart") touches.started = true;
      if (event.type === "touchend") touches.lifted.push(point);
      if (event.type === "touchend" || event.type === "touchcancel") {
        touches.down.delete(touch.identifier);
      } else {
        touches.down.set(touch.identifier, point);
      }
    }
  }
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (name) {
    canvas.addEventListener(name, followTouches, { passive: true });
  });
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });

  // Leaving the page pauses a level in play, as leaving the game's window does.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.focusLost = true;
  });
  window.addEventListener("blur", function () { Module.focusLost = true; });

  // ---- fullscreen -----------------------------------------------------------------------
  // The browser's fullscreen shows the canvas alone, from the button, F11 or Alt+Enter: the
  // page asks for it itself, since a browser grants it only from the handler of a key or a
  // click. The game fits its square into the larger canvas as it does into any window.
  function switchFullscreen() {
    var done = document.fullscreenElement ? document.exitFullscreen() : canvas.requestFullscreen();
    if (done) done.catch(function () {});
  }
  // raylib's web platform answers every change of fullscreen by asking for a stretched
  // fullscreen canvas of its own, which the browser refuses outside a key or click
  // handler. The change is kept from it: the game follows the canvas's new size instead.
  ["fullscreenchange", "webkitfullscreenchange"].forEach(function (name) {
    window.addEventListener(name, function (event) {
      event.stopPropagation();
      layOut();
    }, true);
  });
  document.getElementById("fullscreen").addEventListener("click", function () {
    switchFullscreen();
    canvas.focus();
  });
  window.addEventListener("keydown", function (event) {
    if (event.key === "F11" || (event.key === "Enter" && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) switchFullscreen();
    }
  }, true);

  // ---- the keyboard ---------------------------------------------------------------------
  // The keyboard goes to the game at load and whenever the canvas is clicked.
  canvas.focus();
  // A click or a touch on the game also closes the page's menu.
  canvas.addEventListener("mousedown", function () {
    closeMenu(false);
    canvas.focus();
  });
  canvas.addEventListener("touchstart", function () { closeMenu(false); }, { passive: true });

  // A page control with the focus keeps its keys (Space presses a button, the arrows change
  // a list) and the game does not see them; elsewhere the game's keys never scroll the page.
  var gameKeys = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", " ", "PageUp", "PageDown",
                  "Home", "End", "Backspace"];
  function onPageControl(event) {
    return event.target !== canvas && panel.contains(event.target) ||
           event.target === menuButton ||
           (event.target.closest && event.target.closest("#community") !== null);
  }
  window.addEventListener("keydown", function (event) {
    if (onPageControl(event)) {
      if (event.key !== "F11" && event.key !== "F8") event.stopPropagation();
      // Escape closes the opened menu, and the focus goes back to its button.
      if (event.key === "Escape" && menuOpen) {
        event.preventDefault();
        closeMenu(false);
        menuButton.focus();
      }
      return;
    }
    if (gameKeys.indexOf(event.key) >= 0) event.preventDefault();
  }, true);

  // ---- level files ----------------------------------------------------------------------
  // A level file's first bytes go to the game, which reads and plays it in its next frame.
  // Only as many bytes as the game wants are read: a bigger file is refused by the game.
  function playLevelFile(file) {
    if (!Module.ready) {
      showMessage("The game is still loading: try again once it shows.");
      return;
    }
    file.slice(0, Module._tovekin_level_bytes_wanted()).arrayBuffer().then(function (data) {
      var bytes = new Uint8Array(data);
      var at = Module._malloc(Math.max(bytes.length, 1));
      Module.HEAPU8.set(bytes, at);
      Module._tovekin_drop_level(at, bytes.length);
      Module._free(at);
    }, function () {
      showMessage("error: Unexpected");
    });
  }
  Module.playLevelFile = playLevelFile;

  document.getElementById("play-file").addEventListener("click", function () { levelFile.click(); });
  levelFile.addEventListener("change", function () {
    if (levelFile.files.length > 0) playLevelFile(levelFile.files[0]);
    levelFile.value = "";  // choosing the same file again plays it again
    closeMenu(false);
    canvas.focus();
  });
  // Files dropped anywhere on the page. Handled before they reach the canvas, whose own
  // handler would copy them into a file system the game does not use.
  window.addEventListener("dragover", function (event) {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
  }, true);
  window.addEventListener("drop", function (event) {
    event.preventDefault();
    event.stopPropagation();
    var file = event.dataTransfer.files[0];
    if (file && !(Module.dropToEdit && Module.dropToEdit(event, file))) playLevelFile(file);
    canvas.focus();
  }, true);
  Module.closeMenu = closeMenu;

  // ---- offline --------------------------------------------------------------------------
  // The service worker keeps this version's files for a reload without a network; when a
  // new version has taken over, the page offers to reload into it.
  if (served && "serviceWorker" in navigator) {
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (hadController) document.getElementById("update").hidden = false;
      hadController = true;
    });
    document.getElementById("reload").addEventListener("click", function () { location.reload(); });
  }
  // From the game's first frame on, so that its files are not fetched twice over at the
  // start, once for the page and once for the worker's cache.
  function registerServiceWorker() {
    if (served && "serviceWorker" in navigator) {
      navigator.serviceWorker.register("service_worker.js").catch(function () {});
    }
  }

  layOut();

  // The game's loader and module, and the page's scripts for the editor and the community
  // levels, are fetched once the start screen is up, or at once if it cannot show: the start
  // screen's own bytes and work come first. The scripts run in this order.
  var scriptsLoading = false;
  function fetchGameModule() {
    if (!compiledGame) compiledGame = compileModule("tovekin.wasm", countedResponse);
  }
  function loadGame() {
    fetchGameModule();
    if (scriptsLoading) return;
    scriptsLoading = true;
    ["level_editing.js", "community.js", "tovekin.js"].forEach(function (name) {
      var script = document.createElement("script");
      script.src = name;
      script.async = false;
      script.onerror = function () { gameDidNotLoad(name); };
      document.body.appendChild(script);
    });
  }
  function showStartScreen() {
    var options = {
      canvas: canvas,
      gameArea: Module.gameArea,
      touches: Module.touches,
      // Its level select is up: the loading box goes, and the game comes once this frame
      // is on screen.
      startReady: function () {
        loading.hidden = true;
        showProgress(0, "Loading the game… 0 %");
        gameLoading.hidden = false;
        setTimeout(loadGame, 0);
      },
      gameProgress: function () { return gameFraction; },
      // A start screen that cannot run (no WebGL, say) leaves the page to the game.
      onAbort: function () {
        startFailed = true;
        start = null;
        loadGame();
      },
      instantiateWasm: instantiateCompiled(compiledStart, loadGame),
      selectionHandedOver: function (cursor, chosen) {
        Module.handedOver = { cursor: cursor, chosen: chosen };
      },
    };
    // The page's losses of focus are the game's, which the start screen must not take.
    Object.defineProperty(options, "focusLost", { get: function () { return false; },
                                                  set: function () {} });
    // The game's module comes as soon as the start screen's bytes are in.
    compiledStart.then(fetchGameModule, function () {});
    TovekinStart(options).then(function (module) {
      if (!Module.ready && !Module.handedOver && !startFailed) start = module;
    }, loadGame);
  }
  // tovekin_start.js runs after this script (so that the page is laid out before its bytes
  // come), and the document is loaded once it has.
  if (served) {
    document.addEventListener("DOMContentLoaded", function () {
      if (typeof TovekinStart === "function") showStartScreen();
      else loadGame();
    });
  }
})();

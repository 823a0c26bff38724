// The editor on the web page: a new level or a level file to edit (chosen, or dropped on the
// editor's bar), the levels saved with Enter kept in the browser's storage (IndexedDB) and
// offered again after a reload, and a download of the level being edited as last saved.
// Loaded after the page's own script (page.js), which defines Module.
"use strict";
(function () {
  var DATABASE = "tovekin";
  var STORE = "levels";  // records {name, bytes (Uint8Array), saved (ms since 1970)}

  var canvas = document.getElementById("canvas");
  var bar = document.getElementById("editor-bar");
  var newLevel = document.getElementById("new-level");
  var editFile = document.getElementById("edit-file");
  var savedLevels = document.getElementById("saved-levels");
  var editSaved = document.getElementById("edit-saved");
  var download = document.getElementById("download");
  var editFileButton = document.getElementById("edit-file-button");

  var editedName = null;  // the level the editor has, or last had, open
  var names = [];         // of the kept levels, last saved first

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore(STORE, { keyPath: "name" });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }
  var database = openDatabase();

  // Runs `work(store)` in one transaction; resolves with the value of the request it returns
  // once the transaction is complete (so a level put is kept when the promise resolves).
  function withStore(mode, work) {
    return database.then(function (db) {
      return new Promise(function (resolve, reject) {
        var transaction = db.transaction(STORE, mode);
        var request = work(transaction.objectStore(STORE));
        transaction.oncomplete = function () { resolve(request.result); };
        transaction.onerror = function () { reject(transaction.error); };
        transaction.onabort = function () { reject(transaction.error); };
      });
    });
  }

  function showStorageError() { Module.showMessage("error: the browser's storage failed"); }

  function listKeptLevels() {
    return withStore("readonly", function (store) { return store.getAll(); }).then(function (all) {
      all.sort(function (a, b) { return b.saved - a.saved; });
      names = all.map(function (level) { return level.name; });
      savedLevels.textContent = "";
      names.forEach(function (name) {
        var option = document.createElement("option");
        option.value = option.textContent = name;
        savedLevels.appendChild(option);
      });
      savedLevels.disabled = editSaved.disabled = names.length === 0;
      download.disabled = editedName === null || names.indexOf(editedName) < 0;
    }, showStorageError);
  }

  // The page's controls act once the game's first frame is on screen (they are disabled
  // until then; a file dropped meanwhile is told to wait).
  function gameRuns() {
    if (!Module.ready) Module.showMessage("The game is still loading: try again once it shows.");
    return Module.ready;
  }

  // A name no kept level has, for a new level.
  function newName() {
    for (var n = 1; ; n++) {
      var name = "level-" + n + ".json";
      if (names.indexOf(name) < 0 && name !== editedName) return name;
    }
  }

  // Hands a level to the game, which opens the editor on it in its next frame: a new level
  // when `bytes` is null.
  function edit(name, bytes) {
    if (!gameRuns()) return;
    var nameBytes = new TextEncoder().encode(name);
    var nameAt = Module._malloc(nameBytes.length + 1);
    Module.HEAPU8.set(nameBytes, nameAt);
    Module.HEAPU8[nameAt + nameBytes.length] = 0;
    var size = bytes ? bytes.length : 0;
    var at = Module._malloc(Math.max(size, 1));
    if (bytes) Module.HEAPU8.set(bytes, at);
    Module._tovekin_edit_level(nameAt, at, size, bytes ? 0 : 1);
    Module._free(at);
    Module._free(nameAt);
    editedName = name;
    download.disabled = names.indexOf(name) < 0;
    Module.showMessage("");
    Module.closeMenu(false);
    canvas.focus();
  }

  function editFileOf(file) {
    if (!gameRuns()) return;
    file.slice(0, Module._tovekin_level_bytes_wanted()).arrayBuffer().then(function (data) {
      edit(file.name, new Uint8Array(data));
    }, function () {
      Module.showMessage("error: Unexpected");
    });
  }

  // Called by the game after each save, with the file's path in the page's memory; the
  // level is kept under the file's name, and the page says so once it is.
  Module.keepLevel = function (path, bytes) {
    var name = path.slice(path.lastIndexOf("/") + 1);
    withStore("readwrite", function (store) {
      return store.put({ name: name, bytes: bytes, saved: Date.now() });
    }).then(function () {
      Module.showDone("saved " + name);
      return listKeptLevels();
    }, showStorageError);
  };

  newLevel.addEventListener("click", function () { edit(newName(), null); });
  editFileButton.addEventListener("click", function () { editFile.click(); });
  editFile.addEventListener("change", function () {
    if (editFile.files.length > 0) editFileOf(editFile.files[0]);
    editFile.value = "";  // choosing the same file again opens it again
    canvas.focus();
  });
  editSaved.addEventListener("click", function () {
    var name = savedLevels.value;
    withStore("readonly", function (store) { return store.get(name); }).then(function (level) {
      if (level) edit(level.name, level.bytes);
    }, showStorageError);
  });
  // The level being edited as last saved, byte for byte as the game wrote it.
  download.addEventListener("click", function () {
    var name = editedName;
    withStore("readonly", function (store) { return store.get(name); }).then(function (level) {
      if (!level) return;
      var link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([level.bytes], { type: "application/json" }));
      link.download = level.name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
      canvas.focus();
    }, showStorageError);
  });

  // A file dropped on the editor's bar is edited (dropped elsewhere, it is played).
  Module.dropToEdit = function (event, file) {
    if (!bar.contains(event.target)) return false;
    editFileOf(file);
    return true;
  };

  // While the editor runs, its keys stay with the game: Tab does not move the focus, F1
  // opens no help, F5 does not reload, Ctrl with a letter does not reach the browser.
  // Fullscreen (F11) and the developer tools (F12) keep their keys.
  window.addEventListener("keydown", function (event) {
    if (Module.editing && event.target === canvas && event.key !== "F11" &&
        event.key !== "F12") {
      event.preventDefault();
    }
  }, true);

  listKeptLevels();
})();

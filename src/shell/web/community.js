// The page's community levels, when the page comes from the community service (its API
// answers on the same origin): a list to search, sort and filter, page by page; a level's
// facts, its opening lines, the route that wins it and its fastest clears; playing it as a
// level file is played, its start counted as a play and its win sent as a clear; likes,
// dislikes and reports. Everything the service sends is shown as text (textContent), never
// as markup. Runs after page.js, whose Module it extends.
"use strict";
(function () {
  var section = document.getElementById("community");
  var openButton = document.getElementById("community-open");
  var rows = document.getElementById("community-rows");
  var status = document.getElementById("community-status");
  var query = document.getElementById("community-q");
  var sort = document.getElementById("community-sort");
  var character = document.getElementById("community-character");
  var previousButton = document.getElementById("community-previous");
  var nextButton = document.getElementById("community-next");
  var pageNumber = document.getElementById("community-page-number");
  var detail = document.getElementById("community-level");
  var board = document.getElementById("level-board");
  var routeMap = document.getElementById("level-route-map");
  var nameInput = document.getElementById("community-name");

  var RECORD_KEY = "tovekin.community";  // shared with the editor's publishing
  var SERVER = location.origin;  // the key of this service's account in the record
  // The header the community service sends with its pages (the page policy of the service).
  var SERVICE_MARK = "X-Tovekin-Community";
  var shown = { page: 1, next: null };
  var chosen = null;   // the summary of the level shown in detail
  var playing = null;  // the id of the community level handed to the game
  var wanted = null;   // the id of the level last asked for

  function say(text, done) {
    status.textContent = text;
    status.classList.toggle("done", !!done);
  }

  // ---- the service's answers -------------------------------------------------------
  // A JSON answer, or an Error whose message is the service's error name (or the status).
  function api(path, options) {
    options = options || {};
    var init = { method: options.method || "GET", credentials: "same-origin", headers: {} };
    if (options.body !== undefined) {
      init.headers["Content-Type"] = "application/json";
      init.body = JSON.stringify(options.body);
    }
    if (options.token) init.headers.Authorization = "Bearer " + options.token;
    return fetch("api/" + path, init).then(function (response) {
      if (response.status === 204) return null;
      return response.json().catch(function () { return null; }).then(function (body) {
        if (response.ok) return body;
        var name = body && typeof body.error === "string" ? body.error : "HTTP " + response.status;
        throw new Error(name);
      });
    }, function () {
      throw new Error("the community service does not answer");
    });
  }
  function failed(what) {
    return function (error) { say("error: " + what + ": " + error.message); };
  }

  // ---- the author this browser speaks as (the editor's record) -----------------------
  function loadRecord() {
    try {
      var record = JSON.parse(localStorage.getItem(RECORD_KEY) || "null");
      if (record && Array.isArray(record.accounts)) return record;
    } catch (e) { /* no storage, or not ours */ }
    return { accounts: [] };
  }
  function account() {
    var accounts = loadRecord().accounts;
    for (var i = 0; i < accounts.length; i++) {
      if (accounts[i].server === SERVER && accounts[i].token) return accounts[i];
    }
    return null;
  }
  function keepAccount(created) {
    var record = loadRecord();
    record.accounts = record.accounts.filter(function (a) { return a.server !== SERVER; });
    record.accounts.push({ server: SERVER, author: created.author, name: created.name,
                           token: created.token, levels: [] });
    try { localStorage.setItem(RECORD_KEY, JSON.stringify(record)); } catch (e) { /* kept for now */ }
  }
  function playerName() {
    var known = account();
    if (known) return known.name;
    var name = nameInput.value.trim();
    return name === "" ? null : name;
  }
  // A token for a vote or a report: the record's, else one made for the name typed.
  function token() {
    var known = account();
    if (known) return Promise.resolve(known.token);
    var name = playerName();
    if (name === null) {
      return Promise.reject(new Error("type a name first: likes and reports need one"));
    }
    return api("authors", { method: "POST", body: { name: name } }).then(function (created) {
      keepAccount(created);
      showName();
      return created.token;
    });
  }
  function showName() {
    var known = account();
    if (known) {
      nameInput.value = known.name;
      nameInput.disabled = true;
    }
  }

  // ---- the list ------------------------------------------------------------------------
  function cell(row, text) {
    var td = document.createElement("td");
    td.textContent = text;
    row.appendChild(td);
    return td;
  }
  function clearRate(level) {
    return level.plays > 0 ? Math.round(100 * level.clears / level.plays) + " %" : "–";
  }
  function difficulty(level) {
    return level.difficulty > 0 ? level.difficulty + " of 5" : "–";
  }

  function showList(result) {
    rows.replaceChildren();
    result.levels.forEach(function (level) {
      var row = document.createElement("tr");
      var open = document.createElement("button");
      open.type = "button";
      open.className = "level-open";
      open.textContent = level.title;
      open.addEventListener("click", function () { showLevel(level.id); });
      cell(row, "").appendChild(open);
      cell(row, level.author);
      cell(row, level.character);
      cell(row, level.cols + " × " + level.rows);
      cell(row, difficulty(level));
      cell(row, String(level.plays));
      cell(row, clearRate(level));
      cell(row, String(level.likes));
      rows.appendChild(row);
    });
    shown.next = result.next;
    previousButton.disabled = shown.page <= 1;
    nextButton.disabled = result.next === null || result.next === undefined;
    pageNumber.textContent = "Page " + shown.page;
    say(result.levels.length === 0 ? "No level found." : "");
  }

  function listPage(number) {
    var parts = ["sort=" + encodeURIComponent(sort.value), "page=" + number];
    if (query.value.trim() !== "") parts.push("q=" + encodeURIComponent(query.value.trim()));
    if (character.value !== "") parts.push("character=" + encodeURIComponent(character.value));
    return api("levels?" + parts.join("&")).then(function (result) {
      shown.page = number;
      showList(result);
    }, failed("the list"));
  }

  document.getElementById("community-search").addEventListener("submit", function (event) {
    event.preventDefault();
    listPage(1);
  });
  sort.addEventListener("change", function () { listPage(1); });
  character.addEventListener("change", function () { listPage(1); });
  previousButton.addEventListener("click", function () { listPage(Math.max(1, shown.page - 1)); });
  nextButton.addEventListener("click", function () { if (shown.next) listPage(shown.next); });

  // ---- one level -----------------------------------------------------------------------
  function showBoard(id) {
    return api("levels/" + id + "/clears").then(function (result) {
      if (!chosen || chosen.id !== id) return;
      board.replaceChildren();
      (result.clears || []).forEach(function (clear) {
        var item = document.createElement("li");
        item.textContent = (clear.player === null ? "anonymous" : clear.player) + ": " +
                           clear.frames + " frames (" + (clear.frames / 60).toFixed(2) + " s)";
        board.appendChild(item);
      });
      if (board.children.length === 0) {
        var none = document.createElement("li");
        none.textContent = "No clear yet.";
        board.appendChild(none);
      }
    }, failed("the fastest clears"));
  }

  // The level's opening and closing lines, as the game will show them.
  function showLines(text) {
    var lines = document.getElementById("level-lines");
    lines.replaceChildren();
    var level;
    try { level = JSON.parse(text); } catch (e) { return; }
    ["start_dialogue", "finish_dialogue"].forEach(function (key) {
      (Array.isArray(level[key]) ? level[key] : []).forEach(function (line) {
        if (!line || typeof line.text !== "string") return;
        var item = document.createElement("li");
        item.textContent = (typeof line.source === "string" ? line.source + ": " : "") + line.text;
        lines.appendChild(item);
      });
    });
  }

  // The level file: from the service, else as it was kept when it was last opened.
  function levelFile(id) {
    return fetch("api/levels/" + id + "/file", { credentials: "same-origin" }).then(
      function (response) {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.text();
      });
  }

  function showLevel(id) {
    wanted = id;
    return api("levels/" + id).then(function (level) {
      if (wanted !== id) return;  // another level was chosen meanwhile
      chosen = level;
      detail.hidden = false;
      routeMap.hidden = true;
      routeMap.removeAttribute("src");
      document.getElementById("level-title").textContent = level.title;
      document.getElementById("level-facts").textContent =
        "by " + level.author + " · " + level.character + " · " + level.cols + " × " + level.rows +
        " · difficulty " + difficulty(level) + " · " + level.plays + " plays · cleared " +
        clearRate(level) + " · " + level.likes + " likes, " + level.dislikes + " dislikes";
      levelFile(id).then(function (text) {
        if (chosen && chosen.id === id) showLines(text);  // not one chosen before it
      }, function () {});
      return showBoard(id);
    }, failed("the level"));
  }

  document.getElementById("level-route").addEventListener("click", function () {
    if (!chosen) return;
    routeMap.src = "api/levels/" + chosen.id + "/route.png";
    routeMap.hidden = false;
  });
  routeMap.addEventListener("error", function () {
    routeMap.hidden = true;
    say("error: the route map did not load");
  });

  function vote(like) {
    if (!chosen) return;
    var id = chosen.id;
    token().then(function (key) {
      return api("levels/" + id + "/votes", { method: "POST", body: { like: like }, token: key });
    }).then(function () {
      say(like ? "You like this level." : "You dislike this level.", true);
      return showLevel(id);
    }, failed(like ? "the like" : "the dislike"));
  }
  document.getElementById("level-like").addEventListener("click", function () { vote(true); });
  document.getElementById("level-dislike").addEventListener("click", function () { vote(false); });
  document.getElementById("level-report").addEventListener("click", function () {
    if (!chosen) return;
    var id = chosen.id;
    var reason = window.prompt("Why should this level not be listed?");
    if (reason === null || reason.trim() === "") return;
    token().then(function (key) {
      return api("levels/" + id + "/reports", { method: "POST", body: { reason: reason }, token: key });
    }).then(function () { say("Reported: thank you.", true); }, failed("the report"));
  });

  // ---- playing -------------------------------------------------------------------------
  document.getElementById("level-play").addEventListener("click", function () {
    if (!chosen) return;
    var level = chosen;
    levelFile(level.id).then(function (text) {
      playing = level.id;
      Module.playLevelFile(new Blob([text], { type: "application/json" }));
      // Counted once the level is in the game's hands; a service gone since changes nothing.
      api("levels/" + level.id + "/plays", { method: "POST" }).catch(function () {});
      say("Playing " + level.title + ": a win from its start is sent as a clear.");
      closeSection();
      document.getElementById("canvas").focus();
    }, function () {
      say("error: the level did not load, and it was not kept from an earlier visit");
    });
  });

  // A file dropped or chosen afterwards is not the community level: its win is not sent.
  window.addEventListener("drop", function () { playing = null; }, true);
  document.getElementById("level-file").addEventListener("change", function () { playing = null; });

  // Told by the game when the level the page handed over was won from its first frame.
  Module.playWon = function (replay) {
    var id = playing;
    playing = null;
    if (id === null) return;
    api("levels/" + id + "/clears", { method: "POST",
                                      body: { replay: replay, player: playerName() } })
      .then(function (result) {
        say("Your clear is verified: " + result.frames + " frames.", true);
        openSection();
        return showLevel(id);
      }, function (error) {
        openSection();
        say(error.message === "ReplayDoesNotWin" ?
              "Your win did not replay as a win on the service, so it is not on the board." :
              "error: the clear was not sent: " + error.message);
      });
  };

  // ---- the section ---------------------------------------------------------------------
  function openSection() {
    section.hidden = false;
    openButton.setAttribute("aria-expanded", "true");
    document.body.classList.add("community-open");
  }
  function closeSection() {
    section.hidden = true;
    openButton.setAttribute("aria-expanded", "false");
    document.body.classList.remove("community-open");
  }
  openButton.addEventListener("click", function () {
    if (section.hidden) {
      openSection();
      if (Module.closeMenu) Module.closeMenu(false);
      query.focus();
    } else {
      closeSection();
    }
  });
  document.getElementById("community-close").addEventListener("click", function () {
    closeSection();
    document.getElementById("canvas").focus();
  });
  // Its keys are its own: typing a search neither plays the game nor scrolls the page.
  window.addEventListener("keydown", function (event) {
    if (!section.contains(event.target)) return;
    event.stopPropagation();
    if (event.key === "Escape") {
      closeSection();
      document.getElementById("canvas").focus();
    }
  }, true);
  window.addEventListener("keyup", function (event) {
    if (section.contains(event.target)) event.stopPropagation();
  }, true);

  // The section is there only when the service serves the page. The service marks its
  // pages with a header, so a page on a plain file host asks it nothing that would fail.
  var served = location.protocol === "http:" || location.protocol === "https:";
  if (!served) return;
  fetch(location.pathname, { method: "HEAD", cache: "no-store", credentials: "same-origin" })
    .then(function (response) {
      if (!response.headers.get(SERVICE_MARK)) return;
      return api("levels?sort=new&page=1").then(function (result) {
        if (!result || !Array.isArray(result.levels)) return;
        // The editor publishes here too (Ctrl+U), from the next level it opens on.
        Module.communityServer = SERVER;
        openButton.hidden = false;
        showName();
        shown.page = 1;
        showList(result);
      });
    })
    .catch(function () { /* a page without the service: nothing changes */ });
})();

// Put before the start screen's loader, outside its factory: the start screen's module is
// fetched and compiled from the moment this script runs, while the page's own scripts load,
// and page.js hands the compiled module to the loader. A server that does not say
// application/wasm gets the bytes compiled whole; a page opened as a file fetches nothing.
var tovekinStartModule = (function () {
  if (location.protocol !== "http:" && location.protocol !== "https:") return null;
  function fetchBytes() {
    return fetch("tovekin_start.wasm", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error("tovekin_start.wasm: " + response.status);
      return response;
    });
  }
  function compileWhole() {
    return fetchBytes().then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  if (!WebAssembly.compileStreaming) return compileWhole();
  return WebAssembly.compileStreaming(fetchBytes()).catch(compileWhole);
})();

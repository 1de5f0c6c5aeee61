// The browser's side of streamed content (linked into the game's loader as a JavaScript
// library): fetches one content file into the in-memory file system, counting its bytes as
// they arrive, for engine/io/WebFileFetcher.cpp, which polls each fetch every frame.
//
// A file fetched before the service worker controls the page (the first visit) is handed
// to it once it does, so that it is kept for playing offline like every later fetch.
mergeInto(LibraryManager.library, {
  $StompolisStreaming: {
    fetches: [],
    // URLs fetched while no service worker controlled the page.
    unkept: [],
    keep: function (url) {
      var worker = navigator.serviceWorker;
      if (!worker) return;
      if (worker.controller) {
        worker.controller.postMessage({ type: 'keep', urls: [url] });
        return;
      }
      if (StompolisStreaming.unkept.push(url) > 1) return;
      worker.addEventListener('controllerchange', function () {
        if (!worker.controller) return;
        worker.controller.postMessage({ type: 'keep', urls: StompolisStreaming.unkept.splice(0) });
      });
    }
  },

  stompolis_fetch_start__deps: ['$StompolisStreaming', '$FS'],
  stompolis_fetch_start: function (urlPointer, pathPointer) {
    var url = UTF8ToString(urlPointer);
    var path = UTF8ToString(pathPointer);
    // state: 0 running, 1 done, 2 failed
    var entry = { state: 0, bytes: 0 };
    var id = StompolisStreaming.fetches.push(entry) - 1;
    var controlled = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var reader = response.body.getReader();
      var chunks = [];
      function read() {
        return reader.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          entry.bytes += part.value.length;
          return read();
        });
      }
      return read().then(function () {
        var data = new Uint8Array(entry.bytes);
        var at = 0;
        chunks.forEach(function (chunk) { data.set(chunk, at); at += chunk.length; });
        var slash = path.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(path.substring(0, slash));
        FS.writeFile(path, data);
        entry.state = 1;
        if (!controlled) StompolisStreaming.keep(url);
      });
    }).catch(function (error) {
      console.warn('Stompolis: ' + error);
      entry.state = 2;
    });
    return id;
  },

  stompolis_fetch_poll__deps: ['$StompolisStreaming'],
  stompolis_fetch_poll: function (id, bytesPointer) {
    var entry = StompolisStreaming.fetches[id];
    if (!entry) return 2;
    HEAPF64[bytesPointer >> 3] = entry.bytes;
    if (entry.state !== 0) StompolisStreaming.fetches[id] = { state: entry.state, bytes: entry.bytes };
    return entry.state;
  }
});

#include "engine/io/BrowserStorage.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace engine {
namespace {

// The answers the page owes, by the number given with each request. The page answers
// through the two exported functions below, outside any frame.
std::map<int, StorageBackend::Done>& waitingAnswers() {
  static std::map<int, StorageBackend::Done> answers;
  return answers;
}
int nextRequest = 1;

int remember(StorageBackend::Done done) {
  waitingAnswers()[nextRequest] = std::move(done);
  return nextRequest++;
}

// Codes of the page's answers: 0 kept, 1 refused, 2 full, 3 any other error.
StorageResult resultOf(int code) {
  switch (code) {
    case 0: return StorageResult::OK;
    case 1: return StorageResult::REFUSED;
    case 2: return StorageResult::FULL;
    default: return StorageResult::FAILED;
  }
}

// clang-format off
EM_JS(void, browser_storage_load, (const char* folderName, int request), {
  var folder = UTF8ToString(folderName);
  var answered = false;
  var done = function(code) {
    if (answered) return;
    answered = true;
    _stompolis_storage_answer(request, code);
  };
  // Asked for once: a browser may then keep the data when space runs low.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  var opening;
  try {
    opening = indexedDB.open('stompolis', 1);
  } catch (error) {
    return done(1);
  }
  opening.onupgradeneeded = function() { opening.result.createObjectStore('files'); };
  opening.onerror = function(event) { event.preventDefault(); done(1); };
  opening.onsuccess = function() {
    var db = opening.result;
    Module.stompolisStorage = db;
    var names = [];
    var contents = [];
    var reading;
    try {
      reading = db.transaction('files', 'readonly');
    } catch (error) {
      return done(3);
    }
    reading.objectStore('files').openCursor().onsuccess = function(event) {
      var cursor = event.target.result;
      if (!cursor) return;
      names.push(cursor.key);
      contents.push(cursor.value);
      cursor.continue();
    };
    reading.oncomplete = function() {
      try { FS.mkdirTree(folder); } catch (error) {}
      for (var i = 0; i < names.length; ++i) FS.writeFile(folder + names[i], new Uint8Array(contents[i]));
      done(0);
    };
    reading.onabort = function() { done(3); };
  };
});

EM_JS(void, browser_storage_begin, (), { Module.stompolisBatch = []; });

EM_JS(void, browser_storage_add, (const char* name, const unsigned char* bytes, int size), {
  Module.stompolisBatch.push([UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)]);
});

EM_JS(void, browser_storage_commit, (int request), {
  var files = Module.stompolisBatch;
  Module.stompolisBatch = null;
  var answered = false;
  var done = function(code) {
    if (answered) return;
    answered = true;
    _stompolis_storage_answer(request, code);
  };
  var codeOf = function(error) { return error && error.name == 'QuotaExceededError' ? 2 : 3; };
  var writing;
  try {
    writing = Module.stompolisStorage.transaction('files', 'readwrite');
    var store = writing.objectStore('files');
    // What storage holds becomes exactly the folder: all of it in this one transaction.
    store.clear();
    for (var i = 0; i < files.length; ++i) store.put(files[i][1], files[i][0]);
  } catch (error) {
    try { writing.abort(); } catch (ignored) {}
    return done(codeOf(error));
  }
  writing.oncomplete = function() { done(0); };
  // A failed request aborts the transaction (nothing of it is kept); the abort reports it.
  writing.onabort = function() { done(codeOf(writing.error)); };
});
// clang-format on

class BrowserStorage : public StorageBackend {
 public:
  void load(const std::string& folder, Done done) override {
    browser_storage_load(folder.c_str(), remember(std::move(done)));
  }
  void store(const FolderFiles& files, Done done) override {
    browser_storage_begin();
    for (const auto& [name, bytes] : files)
      browser_storage_add(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    browser_storage_commit(remember(std::move(done)));
  }
};

}  // namespace

std::unique_ptr<StorageBackend> createBrowserStorage() { return std::make_unique<BrowserStorage>(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void stompolis_storage_answer(int request, int code) {
  auto& answers = engine::waitingAnswers();
  auto found = answers.find(request);
  if (found == answers.end()) return;
  engine::StorageBackend::Done done = std::move(found->second);
  answers.erase(found);
  if (done) done(engine::resultOf(code));
}

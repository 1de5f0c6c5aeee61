// What the game tells the page (index.html's Module), linked into stompolis.js.
mergeInto(LibraryManager.library, {
  // The game cannot start: the page says why in place of the game.
  stompolis_page_cannot_start: function (title, message) {
    if (Module.cannotStart) Module.cannotStart(UTF8ToString(title), UTF8ToString(message));
  },
});

// SDL's sound code calls these runtime functions from its inline JavaScript, where the
// linker cannot see them: this library function depends on them, so linking it in brings
// them along.
mergeInto(LibraryManager.library, {
  stompolis_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  stompolis_sdl_runtime: function () {},
});

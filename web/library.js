// SDL's audio JavaScript calls these helpers, which this emcc leaves out
// unless something asks for them.
mergeInto(LibraryManager.library, {
  milfos_sdl_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  milfos_sdl_audio_helpers: function () {},
});

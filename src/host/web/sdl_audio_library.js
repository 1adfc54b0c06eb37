// SDL's audio for the browser calls autoResumeAudioContext (which starts the page's audio, held
// back by browsers until a gesture, at the first click) and dynCall from its JavaScript. Built from
// Debian's source it does not ask the linker for them itself; the game's web platform asks through
// this function, which it calls once before opening the sound device.
mergeInto(LibraryManager.library, {
  tarvolin_web_audio_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  tarvolin_web_audio_needs: function() {},
});

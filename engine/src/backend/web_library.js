// SPDX-License-Identifier: MIT
// JavaScript the browser build links: SDL's audio code calls these runtime helpers, which emscripten
// leaves out unless something depends on them.
mergeInto(LibraryManager.library, {
  engine_web_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  engine_web_runtime: function() {},
});

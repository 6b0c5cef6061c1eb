// Included before an emscripten node program (--pre-js): the program sees
// the environment of the node process, as a native program does, instead
// of emscripten's fixed one (GoogleTest reads its GTEST_* settings there).
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  if (typeof ENV !== 'undefined') Object.assign(ENV, process.env);
});

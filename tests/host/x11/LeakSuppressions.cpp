// A real X display brings the session bus and the video driver's own libraries into the process, and they keep
// what they allocate until it ends. Those allocations are theirs, not the window's.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libdbus-1\nleak:libSDL2\n";
}

// The video driver loads some of its libraries itself and unloads them as it quits: an allocation made from one of
// those is named only when its whole stack was taken as it was made, while the library was still there.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "fast_unwind_on_malloc=0";
}

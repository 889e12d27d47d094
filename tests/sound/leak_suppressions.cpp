// For sanitizer builds, so that the sound tests pass when run on their own: SDL's PulseAudio
// backend drops libpulse's operation records without unreferencing them (see tests/lsan.supp,
// which names the same function). Every other leak is still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:pa_xmalloc\n";
}

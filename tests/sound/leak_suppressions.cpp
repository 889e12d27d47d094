// For sanitizer builds: SDL's PulseAudio backend drops some of libpulse's operation records
// without releasing them. Nothing of ours; every other leak is still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libpulse.so\n";
}

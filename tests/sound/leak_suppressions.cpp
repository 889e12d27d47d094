// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For sanitizer builds, so that the sound tests pass when run on their own: the leaks in
// system libraries that tests/lsan.supp names (SDL's PulseAudio backend among them) are
// suppressed as test.sh suppresses them. Every other leak is still reported.
#include "lsan_suppressions.h"

extern "C" const char* __lsan_default_suppressions() {
  return kLsanSuppressions;
}

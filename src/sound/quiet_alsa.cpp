#include "sound/quiet_alsa.h"

#include <dlfcn.h>

namespace torvane {

namespace {

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void Discard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
  // The handler is global to the library, so it reaches the copy SDL loads itself.
  library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library_) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  if (set) set(&Discard);
}

QuietAlsa::~QuietAlsa() {
  if (library_) dlclose(library_);
}

}  // namespace torvane

// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/pulse_server.h"

#include <dlfcn.h>

namespace torvane {

// The few parts of libpulse's interface that the question needs, as its header declares
// them; the library is loaded when it is there, as SDL loads it.
struct pa_mainloop;
struct pa_mainloop_api;
struct pa_context;

namespace {

constexpr int kContextNoAutospawn = 1;
// pa_context_state_t, up to the state of a context that is ready.
enum PulseContextState { kUnconnected, kConnecting, kAuthorizing, kSettingName, kReady };

template <typename F>
bool BindPulse(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// Loaded at the first question and kept for the life of the process: unloading it would
// gain nothing and would hide what it still holds from the leak checker.
struct PulseLibrary {
  void* handle = nullptr;
  pa_mainloop* (*mainloopNew)() = nullptr;
  pa_mainloop_api* (*mainloopApi)(pa_mainloop*) = nullptr;
  int (*mainloopIterate)(pa_mainloop*, int, int*) = nullptr;
  void (*mainloopFree)(pa_mainloop*) = nullptr;
  pa_context* (*contextNew)(pa_mainloop_api*, const char*) = nullptr;
  int (*contextConnect)(pa_context*, const char*, int, const void*) = nullptr;
  int (*contextState)(const pa_context*) = nullptr;
  void (*contextDisconnect)(pa_context*) = nullptr;
  void (*contextUnref)(pa_context*) = nullptr;

  PulseLibrary() {
    handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle && !Bound()) handle = nullptr;
  }

  bool Bound() {
    return BindPulse(handle, "pa_mainloop_new", mainloopNew) &&
           BindPulse(handle, "pa_mainloop_get_api", mainloopApi) &&
           BindPulse(handle, "pa_mainloop_iterate", mainloopIterate) &&
           BindPulse(handle, "pa_mainloop_free", mainloopFree) &&
           BindPulse(handle, "pa_context_new", contextNew) &&
           BindPulse(handle, "pa_context_connect", contextConnect) &&
           BindPulse(handle, "pa_context_get_state", contextState) &&
           BindPulse(handle, "pa_context_disconnect", contextDisconnect) &&
           BindPulse(handle, "pa_context_unref", contextUnref);
  }
};

}  // namespace

bool PulseServerAnswers() {
  static const PulseLibrary pa;
  if (!pa.handle) return false;
  pa_mainloop* loop = pa.mainloopNew();
  if (!loop) return false;
  pa_context* context = pa.contextNew(pa.mainloopApi(loop), "Torvane");
  bool ready = false;
  if (context && pa.contextConnect(context, nullptr, kContextNoAutospawn, nullptr) == 0) {
    int state = pa.contextState(context);
    while (state >= kConnecting && state < kReady && pa.mainloopIterate(loop, 1, nullptr) >= 0) {
      state = pa.contextState(context);
    }
    ready = state == kReady;
    pa.contextDisconnect(context);
  }
  if (context) pa.contextUnref(context);
  pa.mainloopFree(loop);
  return ready;
}

}  // namespace torvane

// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sdl_gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/platform_log.h"
#include "sdl/sdl_subsystems.h"

namespace torvane {
namespace {

// Half the stick's travel: well clear of a worn stick's rest position.
constexpr int kStickThreshold = 16384;
// A pad in use is read a few times a frame, so a press reaches the next frame; without
// one, or while another window is active, SDL is asked only for newly plugged pads.
constexpr int kBusyPollMs = 8;
constexpr int kIdlePollMs = 500;

}  // namespace

SdlGamepads::SdlGamepads(QtKeyPoller& keys, QObject* parent) : QObject(parent), keys_(keys) {
  {
    std::lock_guard lock(SdlLock());
    up_ = StartSdlSubsystem(SDL_INIT_GAMECONTROLLER);
  }
  if (!up_) {  // no gamepads: the keyboard alone plays
    qCDebug(lcPlatform) << "no gamepads: SDL's game controllers did not start:" << SDL_GetError();
    return;
  }
  connect(&timer_, &QTimer::timeout, this, &SdlGamepads::Poll);
  connect(&keys_, &QtKeyPoller::activeChanged, this, [this](bool active) {
    // The poller let every key go when the window lost the focus, and took no press while
    // a menu held the game: hand back what is held.
    if (active) ReportHeldControls();
    SetPollInterval();
  });
  // Pads plugged in before the start arrive as device events with the first poll.
  timer_.start(0);
}

SdlGamepads::~SdlGamepads() {
  if (!up_) return;
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  std::lock_guard lock(SdlLock());
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlGamepads::Count() const {
  return static_cast<int>(
      std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.controller; }));
}

SdlGamepads::Pad* SdlGamepads::Find(int32_t id) {
  for (Pad& pad : pads_) {
    if (pad.controller && pad.id == id) return &pad;
  }
  return nullptr;
}

void SdlGamepads::Open(int deviceIndex) {
  const int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (Find(id)) return;
  auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
  if (free == pads_.end()) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  *free = Pad{.controller = controller, .id = id};
}

void SdlGamepads::Close(Pad& pad) {
  SDL_GameControllerClose(pad.controller);
  pad = Pad{};
}

void SdlGamepads::Poll() {
  if (!up_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED:
        Open(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (Pad* pad = Find(e.cdevice.which)) Close(*pad);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = Find(e.cbutton.which);
        if (!pad) break;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pad->dpadLeft = down;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pad->dpadRight = down;
            break;
          case SDL_CONTROLLER_BUTTON_A:
            pad->south = down;
            break;
          case SDL_CONTROLLER_BUTTON_START:
            if (down && keys_.TakesPresses()) emit startPressed();
            break;
          default:
            break;
        }
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
        if (Pad* pad = Find(e.caxis.which)) pad->stickX = e.caxis.value;
        break;
      default:
        continue;  // not a controller's: nothing changed
    }
    // Each event is handed on at once, so a press and its release within one poll
    // still count as a press.
    ReportHeldControls();
  }
  SetPollInterval();
}

void SdlGamepads::ReportHeldControls() {
  bool left = false, right = false, fire = false;
  for (const Pad& pad : pads_) {
    if (!pad.controller) continue;
    left = left || pad.dpadLeft || pad.stickX <= -kStickThreshold;
    right = right || pad.dpadRight || pad.stickX >= kStickThreshold;
    fire = fire || pad.south;
  }
  keys_.SetGamepadHeld(Key::Left, left);
  keys_.SetGamepadHeld(Key::Right, right);
  keys_.SetGamepadHeld(Key::Space, fire);
}

void SdlGamepads::SetPollInterval() {
  const int interval = Count() > 0 && keys_.Active() ? kBusyPollMs : kIdlePollMs;
  if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

}  // namespace torvane

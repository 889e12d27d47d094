#pragma once

#include <string>

namespace torvane {

// Where the sound worker sends its cues. Every call comes from the worker thread: Open
// once when it starts, Play for each request it takes, Close once before it ends.
class CueOutput {
 public:
  virtual ~CueOutput() = default;
  virtual void Open() = 0;
  // Stops the cue still sounding and starts the one in `path`; false when nothing could
  // be started (the result is only for tests: a failed cue is simply silent).
  virtual bool Play(const std::string& path) = 0;
  virtual void Close() = 0;
};

}  // namespace torvane

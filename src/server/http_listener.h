// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "server/http_message.h"

namespace torvane {

struct ListenerSettings {
  std::string address = "127.0.0.1";
  unsigned short port = 0;
  // A request's header, whole, and how long a client may take over one request (or sit idle
  // between two): a slow client is cut off.
  size_t headerLimit = 16 * 1024;
  std::chrono::seconds requestTimeout{30};
  size_t maxConnections = 512;
  int threads = 2;
  // Peers whose X-Forwarded-For is believed.
  std::set<std::string> trustedProxies;
};

// The HTTP side, on Boost.Beast: reads each request within its bounds (the header, the body
// as the handler's BodyLimit allows it, the time), hands it to the handler and writes the
// answer the handler gives, from whichever thread it gives it. One log line per request.
class HttpListener {
 public:
  using Handler = std::function<void(const HttpRequest&, Reply)>;
  using BodyLimit = std::function<size_t(std::string_view method, std::string_view target)>;
  using Log = std::function<void(const HttpRequest&, const HttpResponse&, size_t bytes,
                                 std::chrono::steady_clock::duration)>;

  HttpListener(ListenerSettings settings, Handler handler, BodyLimit bodyLimit, Log log);
  ~HttpListener();

  // Binds; false with `error` when it cannot.
  bool Listen(std::string* error);
  // The port bound (the one asked for, or the system's choice for 0).
  unsigned short Port() const;
  // Serves until Stop() or SIGTERM/SIGINT: then takes no new connection, lets the requests
  // in hand finish, and returns.
  void Run();
  void Stop();

  // What the connections share; its own file's business.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace torvane

// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace torvane {

// A request as the listener hands it on, read whole and within its bounds.
struct HttpRequest {
  std::string method;
  std::string target;  // path and query, as sent
  std::string authorization;
  std::string acceptLanguage;
  std::string contentType;
  std::string forwardedFor;
  std::string peer;    // the address the connection came from
  std::string client;  // the address believed: the peer, or what a trusted proxy forwarded
  QByteArray body;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  QByteArray body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Why a request was refused, for the log and the metrics: a short code; empty otherwise.
  std::string refusal;
};

// How a handler answers: at once, or later from another thread.
using Reply = std::function<void(HttpResponse)>;

}  // namespace torvane

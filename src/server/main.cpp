// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/run_server.h"

int main(int argc, char** argv) {
  return torvane::RunServer(argc, argv);
}

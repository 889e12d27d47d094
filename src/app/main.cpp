// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/torvane_main.h"

int main(int argc, char** argv) {
  return torvane::RunTorvane(argc, argv);
}

/*
 * Hands the command line to RunTorvane and returns its exit code.
 */
#include "ui/torvane_app.h"

int main(int argc, char** argv) {
  return torvane::RunTorvane(argc, argv);
}

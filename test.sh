#!/usr/bin/env bash
# Installs what the game and its tests need, builds, and runs every test: the unit tests,
# the real-window tests under Xvfb and Wayland, the Debian package, and the unit tests again
# under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

echo "== clang-format"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench tools -name '*.cpp' -o -name '*.h')
clang-format --dry-run -Werror $files

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_WERROR=ON \
  -DTORVANE_TESTS=ON -DTORVANE_E2E=ON >/dev/null
cmake --build build

echo "== tests"
ctest --test-dir build --output-on-failure

echo "== Debian package"
# Built from the tree above, checked with lintian, installed with apt-get, played by an
# ordinary user and removed again; needs root for the install.
if [ "$(id -u)" -eq 0 ]; then
  /usr/bin/python3 tests/package/test_deb.py build
else
  echo "skipped: installing the package needs root"
fi

echo "== sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVANE_WERROR=ON \
  -DTORVANE_SANITIZE=ON -DTORVANE_TESTS=ON -DTORVANE_E2E=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -L unit

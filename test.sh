#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the game and its tests need, builds, and runs every test: the unit tests,
# the real-window tests under Xvfb and Wayland, the Debian package, the unit tests and the
# real game again under ASan and UBSan with two minutes of random play beside the
# benchmarks' build, and the two fuzz targets for 30 s each.
set -euo pipefail
cd "$(dirname "$0")"

# Each stage starts with "== name"; how long each took is listed at the end, also on failure.
stages=()
stage_name=""
stage_start=$SECONDS
stage() {
  [ -z "$stage_name" ] || stages+=("$(printf '%5d s  %s' $((SECONDS - stage_start)) "$stage_name")")
  stage_name=$1
  stage_start=$SECONDS
  [ "$1" = end ] || echo "== $1"
}
report_times() {
  stage end
  echo "== time per stage"
  printf '%s\n' "${stages[@]}"
  printf '%5d s  in all\n' "$SECONDS"
}
soak=""
stop_soak() {
  [ -z "$soak" ] || kill "$soak" 2>/dev/null || true
  report_times
}
trap stop_soak EXIT

# Nothing below runs a debugger: line tables are all that a stack or a sanitizer's report
# reads, and full debug information would double the compile time.
line_tables="-g1"

stage "dependencies"
scripts/deps.sh test

stage "clang-format"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench tools -name '*.cpp' -o -name '*.h')
clang-format --dry-run -Werror $files

stage "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $line_tables -DNDEBUG" \
  -DTORVANE_TESTS=ON -DTORVANE_E2E=ON >/dev/null
cmake --build build

stage "tests"
# Two at a time: each real-window test runs on an X server, a sound server and in folders
# of its own.
ctest --test-dir build --output-on-failure -j2

stage "Debian package"
# Built from the tree above, checked with lintian, installed with apt-get, played by an
# ordinary user and removed again; needs root for the install.
if [ "$(id -u)" -eq 0 ]; then
  /usr/bin/python3 tests/package/test_deb.py build
else
  echo "skipped: installing the package needs root"
fi

stage "sanitizers"
# The unit tests and the real game under ASan, UBSan and LSan: the real-window tests of
# start-up, play and the leaderboard, then two minutes of random play. Any report fails,
# and so does a leaderboard file the soak finds wrong.
# A report's stack names functions and lines only through a symbolizer, for GCC's
# sanitizers as for clang's: clang's own, else the newest LLVM's (llvm-14 puts none on
# PATH).
symbolizer=$(clang++ -print-prog-name=llvm-symbolizer)
[ -x "$symbolizer" ] || symbolizer=$(ls /usr/lib/llvm-*/bin/llvm-symbolizer 2>/dev/null | sort -V | tail -n 1)
[ -x "$symbolizer" ] || { echo "no llvm-symbolizer: scripts/deps.sh test installs llvm-14"; exit 1; }
export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
echo "symbolizer: $symbolizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVANE_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="$line_tables" -DTORVANE_SANITIZE=ON -DTORVANE_TESTS=ON \
  -DTORVANE_E2E=ON >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# fontconfig keeps no frame pointers: only the slow unwinder reaches the Qt function that
# tests/lsan.supp names for the font cache the renderer's tests leave behind.
ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 \
  ctest --test-dir build-asan --output-on-failure -j2 -L unit
TORVANE_SANITIZER_CHECK=1 ctest --test-dir build-asan --output-on-failure -j2 -L e2e \
  -R 'e2e_test_(spine|play|leaderboard)$'

stage "soak under sanitizers, with the benchmarks and the fuzz targets built and run beside it"
# The soak plays for two minutes on its own X server whatever else runs; its summary is
# shown when the fuzz run is done.
TORVANE_BIN=build-asan/torvane /usr/bin/python3 tools/soak/soak.py --minutes 2 --keep build-asan \
  >build-asan/soak.log 2>&1 &
soak=$!
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

echo "== benchmarks (built, not timed)"
cmake -S . -B build -DTORVANE_BENCH=ON >/dev/null
cmake --build build

echo "== fuzz: the leaderboard file and typed names, replay files, then the server's requests (libFuzzer, ASan, UBSan), 30 s each"
# clang builds the game's rules and store in a build of their own; Qt, built with GCC, links.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $line_tables -DNDEBUG" -DTORVANE_FUZZ=ON \
  -DTORVANE_TESTS=OFF -DTORVANE_WERROR=ON >/dev/null
cmake --build build-fuzz --target score_file_fuzz replay_file_fuzz server_request_fuzz
# A finding's stack is symbolized by the symbolizer found for the sanitizers above.
mkdir -p build-fuzz/corpus build-fuzz/replay_corpus build-fuzz/server_corpus
build-fuzz/tests/fuzz/score_file_fuzz -max_total_time=30 -max_len=1024 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus
build-fuzz/tests/fuzz/replay_file_fuzz -max_total_time=30 -max_len=16384 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/replay- build-fuzz/replay_corpus tests/fuzz/replay_corpus
# The server's handler, seeded with its requests and the replays; it draws boards, so Qt's fonts
# are found, whose system libraries' leaks tests/lsan.supp names.
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  build-fuzz/tests/fuzz/server_request_fuzz -max_total_time=30 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/server- build-fuzz/server_corpus \
  tests/fuzz/server_corpus tests/fuzz/replay_corpus

echo "== the soak's summary"
soak_status=0
wait "$soak" || soak_status=$?
soak=""
cat build-asan/soak.log
exit "$soak_status"

#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, replays the fuzz corpora, and runs every test
# (GUI tests inside one Xvfb).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/env.sh"
build="$top/build/test"
fuzz="$top/build/fuzz"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The sanitizer build below replays the fuzz corpora through a plain replay
# main. QV_CLANG_FUZZ=1 also builds the libFuzzer targets with clang (for
# fuzzing by hand) and replays the corpora there.
if [ "${QV_CLANG_FUZZ:-0}" = 1 ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_FUZZ=ON
  cmake --build "$fuzz" -j"$jobs"
  (cd "$fuzz" && ctest --output-on-failure -j"$jobs" --timeout 900)
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON
cmake --build "$build" -j"$jobs"

cd "$build"
# Headless suites run without a display, so a window dependency in them fails
# at once; the GUI suites share one Xvfb.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --output-on-failure -j"$jobs" --timeout 900 -LE gui
xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" ctest --output-on-failure -j"$jobs" --timeout 900 -L gui

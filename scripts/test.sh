#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, replays the fuzz corpora, and runs every test.
# The headless suites are built first and run without a display while the
# GUI half builds; the GUI suites then run side by side, each on an Xvfb of
# its own. At the end: the tests skipped and why, and the minutes of each
# phase. QV_JOBS sets the parallelism (default: the number of cores).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

started="$(date +%s)"
mark="$started"
phases=""
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f", s / 60 }'; }
# Ends the running phase under the given name.
phase() {
  local now
  now="$(date +%s)"
  phases+="$1 $(minutes $((now - mark))), "
  mark="$now"
}
report() {
  local now
  now="$(date +%s)"
  echo "Minutes per phase: ${phases}total $(minutes $((now - started)))"
}
trap report EXIT

bash "$here/setup.sh"
source "$here/env.sh"
source "$here/tools.sh"
check_tools
build="$top/build/test"
fuzz="$top/build/fuzz"
phase "set-up"

# Stack use after return as the suites' mains check it by default, also in
# the gallery and the corpus replays.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The sanitizer build below replays the fuzz corpora through a plain replay
# main. QV_CLANG_FUZZ=1 also builds the libFuzzer targets with clang (for
# fuzzing by hand) and replays the corpora there.
if [ "${QV_CLANG_FUZZ:-0}" = 1 ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_FUZZ=ON
  cmake --build "$fuzz" -j"$jobs"
  (cd "$fuzz" && ctest --output-on-failure -j"$jobs" --timeout 900)
  phase "clang fuzzing build"
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON
phase "configure"

# Each suite writes its results here; the skips are read from them.
results="$build/test-results"
rm -rf "$results"
mkdir -p "$results"
export GTEST_OUTPUT="xml:$results/"

cmake --build "$build" -j"$jobs" --target headless_tests
# Headless suites run without a display, so a window dependency in them
# fails at once. They run while the GUI half builds.
headless_log="$build/headless-tests.log"
(
  cd "$build"
  begin="$(date +%s)"
  rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY ctest --output-on-failure -j"$jobs" --timeout 900 -LE gui >"$headless_log" 2>&1 || rc=$?
  echo "$(( $(date +%s) - begin )) $rc" >"$headless_log.done"
) &
headless=$!
build_rc=0
cmake --build "$build" -j"$jobs" || build_rc=$?
phase "build"
wait "$headless" || true
cat "$headless_log"
read -r headless_seconds headless_rc <"$headless_log.done"
phases+="headless tests $(minutes "$headless_seconds") (beside the build), "
mark="$(date +%s)"
[ "$build_rc" = 0 ] || { echo "The build failed." >&2; exit "$build_rc"; }

# Every GUI suite starts an Xvfb of its own (tests/support/own-display.sh).
gui_rc=0
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 900 -L gui) || gui_rc=$?
phase "GUI tests"

# A green run that tested less says so: the skipped tests and their reasons.
skips="$(grep -ho '<skipped message="[^"]*"' "$results"/*.xml 2>/dev/null |
  sed -e 's/^<skipped message="//' -e 's/"$//' -e 's/^.*&#x0A;//' \
    -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g' |
  sort | uniq -c || true)"
if [ -n "$skips" ]; then
  echo "Skipped: $(echo "$skips" | awk '{n += $1} END {print n}') tests:"
  echo "$skips" | sed 's/^ */  /'
else
  echo "Skipped: none"
fi

[ "$headless_rc" = 0 ] || exit "$headless_rc"
exit "$gui_rc"

#!/usr/bin/env bash
# bench.sh [NAME [ARGUMENTS...]]: builds the benchmarks in a Release tree
# (build/bench, no sanitizers) and runs the one named, on an Xvfb when there is
# no display (the toolkit's benchmarks open windows). Without a name it lists
# them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/env.sh"
source "$here/tools.sh"
check_tools
build="$top/build/bench"

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON
cmake --build "$build" -j"$jobs"

if [ $# -eq 0 ]; then
  echo "Benchmarks (bash scripts/bench.sh NAME [--benchmark_filter=...]):"
  find "$build/bench" -maxdepth 1 -type f -name '*Bench' -printf '  %f\n' | sort
  exit 0
fi
name="$1"
shift
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" "$build/bench/$name" "$@"
fi
exec "$build/bench/$name" "$@"

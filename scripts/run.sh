#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/env.sh"
build="$top/build/release"

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"

if [ -x "$build/src/quarvelyn" ]; then
  exec "$build/src/quarvelyn" "$@"
fi
echo "Quarvelyn's main window is not built yet: the libraries and tests are built, but there is no program to start."

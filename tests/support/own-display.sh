#!/usr/bin/env bash
# own-display.sh COMMAND [ARG...]: runs COMMAND on an Xvfb of its own and ends
# the server with it. Each GUI suite gets a screen of its own this way, so the
# suites run side by side: pictures read back from the screen and real X
# input never meet another suite's windows. QV_SCREEN sets the screen
# (default 1920x1080x24).
set -u
dir="$(mktemp -d "${TMPDIR:-/tmp}/qv-display.XXXXXX")"
mkfifo "$dir/number"
# -displayfd: the server takes a free display number itself and writes it
# there, so servers started at the same moment never race for one.
Xvfb -displayfd 3 -screen 0 "${QV_SCREEN:-1920x1080x24}" -dpi 96 -nolisten tcp 3>"$dir/number" >"$dir/xvfb.log" 2>&1 &
server=$!
child=""
finish() {
  [ -n "$child" ] && kill "$child" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap 'finish; exit 143' TERM INT HUP
number=""
read -r -t 60 number <"$dir/number" || true
if [ -z "$number" ]; then
  echo "own-display.sh: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  finish
  exit 2
fi
unset WAYLAND_DISPLAY
DISPLAY=":$number" "$@" &
child=$!
wait "$child"
rc=$?
child=""
finish
exit "$rc"

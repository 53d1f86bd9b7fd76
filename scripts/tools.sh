# Sourced by the set-up and the test and benchmark scripts: each program or
# file the tests, the gallery and the benchmarks call, and the Debian package
# that brings it. A missing one fails the run in one line before any suite,
# not later in a picture comparison or a skipped test.
tools=(
  "Xvfb xvfb"
  "xvfb-run xvfb"
  "xauth xauth"
  "xdotool xdotool"
  "openbox openbox"
  # The keyboard scenario's pictures of the views.
  "import imagemagick"
  "unzip unzip"
  # The readers in tests/tools/.
  "python3 python3"
  "xmllint libxml2-utils"
  "soffice libreoffice-writer-nogui"
  "chromium chromium"
  "pandoc pandoc"
  "localedef libc-bin"
  # The sources localedef builds the German locale from.
  "/usr/share/i18n/locales/de_DE locales"
)

# The packages of the table, for the set-up.
tool_packages() {
  local row
  for row in "${tools[@]}"; do
    echo "${row#* }"
  done
}

# One line naming each missing tool with its package; fails when one is missing.
check_tools() {
  local row tool missing=()
  for row in "${tools[@]}"; do
    tool="${row%% *}"
    if [ "${tool#/}" != "$tool" ]; then
      [ -e "$tool" ] && continue
    elif command -v "$tool" >/dev/null 2>&1; then
      continue
    fi
    missing+=("$tool (${row#* })")
  done
  [ ${#missing[@]} = 0 ] && return 0
  local list
  list="$(printf ', %s' "${missing[@]}")"
  echo "Missing what the tests call, with its package: ${list#, }; bash scripts/setup.sh installs them." >&2
  return 1
}

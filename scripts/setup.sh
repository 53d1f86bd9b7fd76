#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, and those of
# every tool they call (scripts/tools.sh). Runs apt-get update only when
# something is missing, so a warm machine sets up in seconds.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/tools.sh"

packages=(
  cmake ninja-build g++ pkg-config ccache
  libwxgtk3.2-dev libwxgtk-media3.2-dev libgtk-3-dev
  libboost-dev libboost-filesystem-dev libboost-regex-dev libboost-iostreams-dev libboost-thread-dev libboost-random-dev
  libxerces-c-dev libpoco-dev zlib1g-dev libicu-dev libxlsxwriter-dev libtinyxml2-dev libjansson-dev libutfcpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The XHTML DTDs xmllint checks the exported pages against.
  w3c-sgml-lib
  # QV_CLANG_FUZZ=1: the libFuzzer build.
  clang libclang-rt-14-dev
  # The only fonts the GUI tests see (their fontconfig file names them).
  fonts-dejavu-core
  # The Excel read-back converts with LibreOffice's Calc.
  libreoffice-calc-nogui fonts-liberation
  $(tool_packages)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Sourced by the build scripts: compiler cache settings shared by every build.
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The cache lives outside the checkout, and paths are made relative to it, so a
# fresh clone on the same machine builds from the cache.
export CCACHE_BASEDIR="$top"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quarvelyn-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_NOHASHDIR=1
# QV_JOBS limits the parallelism of the builds and test runs.
jobs="${QV_JOBS:-$(nproc)}"

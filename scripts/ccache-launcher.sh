# Sourced by the build scripts: sets `launcher` to the configure arguments that compile through
# ccache when it is installed (empty otherwise). CCACHE_BASEDIR lets checkouts side by side share
# the cache. Run from the repository root.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

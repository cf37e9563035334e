# Sourced by the build scripts: sets `launcher` to the configure arguments that compile through
# ccache when it is installed (empty otherwise). CCACHE_BASEDIR lets checkouts side by side share
# the cache. The sloppiness lets ccache cache the files built on precompiled headers (see
# cmake/BuildSpeed.cmake). Run from the repository root.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

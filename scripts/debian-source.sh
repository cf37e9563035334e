# Sourced by the scripts that compile a library from its Debian source package (the desktop
# build's Dear ImGui, the browser build's Bullet and Dear ImGui): finds the source version Debian
# has and unpacks that source once into a cache shared by every checkout on the machine.
# Cache: $WELDRUN_WEB_CACHE (default ~/.cache/weldrun-web), sources under src/.

debian_source_cache="${WELDRUN_WEB_CACHE:-$HOME/.cache/weldrun-web}/src"

debian_source_sudo=()
[[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null && debian_source_sudo=(sudo)

# The source version Debian has for a package: its binary package's candidate, without a
# binary-only rebuild suffix (+b1).
source_version() {
  apt-cache policy "$1" | sed -n 's/^ *Candidate: *//p' | sed 's/+b[0-9]*$//'
}

have_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# apt-get source needs a deb-src entry; add one for the system's own suite when there is none.
ensure_deb_src() {
  have_deb_src && return 0
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding a deb-src entry for Debian $suite (apt-get source needs it)" >&2
  "${debian_source_sudo[@]}" tee /etc/apt/sources.list.d/weldrun-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${debian_source_sudo[@]}" apt-get update -qq >&2
}

# Unpacks source package $1 at version $2 into $3 (once; builds configuring side by side wait for
# each other).
fetch_source() {
  local package=$1 version=$2 into=$3
  [[ -f "$into/.unpacked" ]] && return 0
  mkdir -p "$debian_source_cache"
  (
    flock 9
    [[ -f "$into/.unpacked" ]] && exit 0
    ensure_deb_src
    local download="$debian_source_cache/$package-$version"
    mkdir -p "$download"
    (cd "$download" && apt-get source --download-only -qq "$package=$version" >&2)
    rm -rf "$into"
    dpkg-source -x --no-check "$download"/"${package}_${version#*:}".dsc "$into" >/dev/null
    touch "$into/.unpacked"
  ) 9>"$debian_source_cache/.lock"
}

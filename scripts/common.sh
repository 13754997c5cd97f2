# shellcheck shell=bash
# What the scripts of this project share. To be sourced.

root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
build_packages=(g++ cmake ninja-build pkg-config coinor-libclp-dev zlib1g-dev)

# install_missing PACKAGE...: installs the Debian packages that are not there yet.
install_missing() {
  local package missing=() sudo=()
  if ! command -v dpkg-query >/dev/null; then
    echo "This is no Debian system. Going on as if these were installed: $*" >&2
    return
  fi
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  ((EUID == 0)) || sudo=(sudo)
  echo "Installing${sudo:+ with sudo}: ${missing[*]}" >&2
  quietly "${sudo[@]}" apt-get update || echo "Going on with the package lists at hand." >&2
  quietly "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# quietly COMMAND...: shows the command's output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) && return
  echo "$output" >&2
  return 1
}

# Brings the solver and the checker in build/release up to date.
build_programs() (
  cd "$root" || exit
  [[ -x build/release/solver ]] || echo "Building the solver." >&2
  quietly cmake --preset release && quietly cmake --build --preset release --target solver Brastow
)

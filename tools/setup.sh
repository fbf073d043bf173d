#!/usr/bin/env bash
# Installs the Debian packages Vantage needs to build, test and play, when they are missing.
# As root it installs directly; otherwise through sudo when that works without a prompt;
# otherwise it prints the one apt-get line to run and exits 1.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev libopenal-dev
  libbullet-dev librecast-dev libtweeny-dev libsqlite3-dev nlohmann-json3-dev
  libfontconfig-dev fonts-dejavu-core python3-glad xvfb xauth sox libtinygltf-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
apt_line=(apt-get install -y --no-install-recommends "${missing[@]}")
export DEBIAN_FRONTEND=noninteractive
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq && "${apt_line[@]}"
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo -n apt-get update -qq && sudo -n "${apt_line[@]}"
else
  echo "setup: cannot install as $(id -un); run this as root:" >&2
  echo "  apt-get update && ${apt_line[*]}" >&2
  exit 1
fi

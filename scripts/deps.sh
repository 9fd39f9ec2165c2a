#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# The one list of packages; `make deps` and the first `make run` / `make test` call it.
set -eu

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libxxhash-dev
  libsdl2-dev libepoxy-dev libgl1 libegl1 libegl-mesa0 libgl1-mesa-dri
  libopenal-dev libopenal1
  libfluidsynth-dev timgm6mb-soundfont
  libmpg123-dev libmp3lame-dev
  libenet-dev
  libimgui-dev
  libjpeg62-turbo-dev
  libfreetype-dev libfontconfig-dev fonts-vlgothic
)

# One query for all of them (every `make run` checks).
declare -A installed=()
while read -r name state; do
  if [ "$state" = "installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ "${1:-}" = "--check" ]; then
  [ ${#missing[@]} -eq 0 ]
  exit
fi

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

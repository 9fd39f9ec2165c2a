#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# The one list of packages; `make deps` and the first `make run` / `make test` call it,
# `make fuzz` with --fuzz, `make bench` with --bench.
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
  libx11-dev libxkbcommon-dev
  # The tests of the game's windows on a desktop: an X server in memory, the window
  # managers players use (xfwm4 reads its settings over D-Bus, in a session of its
  # own), and the XTest extension that types and clicks there.
  xvfb openbox xfwm4 metacity icewm dbus-daemon libxtst-dev
  # setxkbmap, which sets the keyboard layout of the test desktop (US, Japanese).
  x11-xkb-utils
  # The desktop's input method in the test of the game's keys with kana input: ibus
  # and its Japanese engine (anthy).
  ibus ibus-anthy
)

# What `make fuzz` needs besides: clang (Debian 12 brings clang 14) and its
# sanitizer and libFuzzer runtime, which clang does not pull in by itself.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# What `make bench` needs besides (its desktop, Xvfb and openbox, is in the list above):
# strace to count the system calls that give memory back.
BENCH_PACKAGES=(strace)

# --check: only tell (by the exit status) whether everything is installed.
# --fuzz: the fuzzing packages as well; --bench: the benchmarks' as well.
check=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    --fuzz) PACKAGES+=("${FUZZ_PACKAGES[@]}") ;;
    --bench) PACKAGES+=("${BENCH_PACKAGES[@]}") ;;
    *) echo "usage: $0 [--check] [--fuzz] [--bench]" >&2; exit 2 ;;
  esac
done

# One query for all of them (every `make run` checks).
declare -A installed=()
while read -r name state; do
  if [ "$state" = "installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ "$check" -eq 1 ]; then
  [ ${#missing[@]} -eq 0 ]
  exit
fi

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

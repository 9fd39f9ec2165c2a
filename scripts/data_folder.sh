#!/bin/sh
# Readies the data folder beside the game before `make run` builds it. With a data
# folder named (DATA=), links it in, unless a folder of the player's own stands there.
# Without one, a link that leads to no folder (left by a mistyped DATA=, or a folder
# moved away since) is no one's data: it is taken away, and the build lays the fixture
# data folder in its place. A folder of the player's own, and a link to one, are left
# as they are.
#
# Usage: data_folder.sh <folder of the game> [<data folder to link in>]
set -u

dat=$1/dat
data=${2:-}

if [ -n "$data" ]; then
  if [ -e "$dat" ] && [ ! -L "$dat" ] && [ ! -f "$dat/.kirameth-fixture" ]; then
    echo "$dat is a real folder already; leaving it"
  else
    rm -rf "$dat" && ln -s "$data" "$dat"
  fi
elif [ -L "$dat" ] && [ ! -d "$dat" ]; then
  target=$(readlink "$dat")
  if [ -e "$dat" ]; then what="which is no folder"; else what="a folder that is not there"; fi
  rm "$dat" || exit 1
  echo "$dat was a link to $target, $what; the fixture data folder is laid in its place"
fi

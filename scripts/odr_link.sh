#!/bin/sh
# The link launcher of a build that checks the one-definition rule: runs the link as
# it stands, then writes down the project's objects and libraries it read (one path a
# line, in link order) in RECORD_DIR/<program>.inputs, for check_odr.sh. Files
# outside the build and source folders (the system's libraries) are left out.
#
# Usage: odr_link.sh RECORD_DIR BUILD_DIR SOURCE_DIR <link command ...>
set -u

records=$1
build=$2
source=$3
shift 3

"$@" || exit

out=
prev=
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then out=$arg; fi
  prev=$arg
done
[ -n "$out" ] || exit 0

mkdir -p "$records"
record="$records/$(basename "$out").inputs"
: >"$record.tmp" || exit
for arg in "$@"; do
  case $arg in
    *.o | *.a) ;;
    *) continue ;;
  esac
  [ -f "$arg" ] || continue
  case $arg in
    /*) path=$arg ;;
    *) path=$(pwd)/$arg ;;
  esac
  case $path in
    "$build"/* | "$source"/*) printf '%s\n' "$path" >>"$record.tmp" ;;
  esac
done
mv "$record.tmp" "$record"

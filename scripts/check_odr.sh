#!/bin/bash
# One definition per name in a program: two translation units that define one class,
# struct or enum name two ways (two test files each with a global `struct MoveRun`,
# say) link without a word, and then one of the two definitions' inline code runs on
# the other's objects. GCC compares the definitions only when it reads the units
# together at link time, so the objects of a checking build carry their intermediate
# code beside the machine code, and this reads a program's objects and libraries (as
# odr_link.sh wrote them down at its link) together in a partial link that generates
# no code. Fails, with the compiler's account of each name, on any difference.
#
# Usage: check_odr.sh COMPILER RECORD [OBJECT ...]
#   RECORD   a program's record: its objects and libraries, one path a line
#   OBJECT   objects read in place of the record's own (the record then gives only
#            the libraries): for a program that is not linked in this build
set -u

cxx=$1
record=$2
shift 2

if [ ! -f "$record" ]; then
  echo "check_odr: no record $record: build the program first" >&2
  exit 2
fi
mapfile -t inputs <"$record"
if [ $# -gt 0 ]; then
  libs=()
  for f in "${inputs[@]}"; do
    case $f in *.a) libs+=("$f") ;; esac
  done
  inputs=("$@" "${libs[@]}")
fi
for f in "${inputs[@]}"; do
  if [ ! -f "$f" ]; then
    echo "check_odr: $f is missing: build the program again" >&2
    exit 2
  fi
done

out=$(mktemp "${TMPDIR:-/tmp}/check_odr.XXXXXX") || exit 2
trap 'rm -f "$out"' EXIT
if ! "$cxx" -r -nostdlib -flto -flinker-output=rel -Wodr -Werror=odr -Werror=lto-type-mismatch \
    -o "$out" "${inputs[@]}"; then
  echo "check_odr: $(basename "$record" .inputs): one name has two definitions (above): put" \
    "what is a file's own in an unnamed namespace (or its fixture's scope), or name it apart" >&2
  exit 1
fi
echo "check_odr: $(basename "$record" .inputs): ${#inputs[@]} objects and libraries, one definition per name"

#!/bin/sh
# Folders depend downwards only. Bottom up: platform, media, state, battle, then
# fighters and frontend side by side (neither includes the other), then shell, the
# program, which may include every folder. Fails, naming each offending line, when a
# file under src/ includes a header of a folder above its own, of a folder not in this
# order, or by a path that climbs out of its folder.
#
# Usage: check_layers.sh [src folder]   (default: the src/ beside this script)
set -u

src=${1:-$(dirname "$0")/../src}
if [ ! -d "$src" ]; then
  echo "check_layers: no folder $src" >&2
  exit 2
fi

# The floor of a folder; fighters and frontend share one.
floor() {
  case $1 in
    platform) echo 1 ;;
    media) echo 2 ;;
    state) echo 3 ;;
    battle) echo 4 ;;
    fighters | frontend) echo 5 ;;
    shell) echo 6 ;;
    *) echo 0 ;;
  esac
}

status=0
report() {
  echo "$1: $2" >&2
  status=1
}

cd "$src" || exit 2
for dir in */; do
  dir=${dir%/}
  [ "$(floor "$dir")" -eq 0 ] && report "$src/$dir" "a folder outside the layer order (add it to $0)"
done

# Lines of the form  path line x/y.h  for every quoted include.
list=$(mktemp) || exit 2
trap 'rm -f "$list"' EXIT
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' --include='*.h' --include='*.cpp' . |
  sed -E 's/^\.\///; s/^([^:]*):([0-9]+):.*"([^"]*)".*$/\1 \2 \3/' > "$list"
while read -r file line target; do
  from=${file%%/*}
  case $target in
    ../* | */../* | /*)
      report "$file:$line" "includes \"$target\"; write includes from src/"
      continue ;;
    */*) to=${target%%/*} ;;
    *) continue ;;  # a header beside the including file
  esac
  [ "$from" = "$to" ] && continue
  [ "$from" = shell ] && continue
  f=$(floor "$from")
  t=$(floor "$to")
  if [ "$t" -eq 0 ]; then
    report "$file:$line" "includes \"$target\" of a folder outside the layer order"
  elif [ "$t" -ge "$f" ]; then
    report "$file:$line" "$from includes \"$target\" of $to, which is not below it"
  fi
done < "$list"

[ $status -eq 0 ] && echo "check_layers: every include points downwards"
exit $status

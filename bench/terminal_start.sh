#!/usr/bin/env bash
# How long a terminal command takes against Wine's own cheapest process start, timed side by side
# on the demo prefix with a warm wineserver: N runs of `wine cmd /c exit` (the anchor) and N of
# `./zq edit groups`, alternating which goes first. Prints both medians and their ratio; exits 1
# when the ratio is above the goal (1.5), 0 otherwise.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZQ_BUILD:-$top/build}
runs=${1:-9}
goal=1.5

# The build and the seed happen once, before anything is timed.
"$top/zq" edit groups >/dev/null
export WINEPREFIX=$build/demo-prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

seconds() {
  local start end
  start=$(date +%s%N)
  "$@" </dev/null >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

anchor=() project=()
for i in $(seq "$runs"); do
  if [ $((i % 2)) = 0 ]; then
    anchor+=("$(seconds wine cmd /c exit)")
    project+=("$(seconds "$top/zq" edit groups)")
  else
    project+=("$(seconds "$top/zq" edit groups)")
    anchor+=("$(seconds wine cmd /c exit)")
  fi
done
a=$(printf '%s\n' "${anchor[@]}" | median)
p=$(printf '%s\n' "${project[@]}" | median)
ratio=$(awk -v p="$p" -v a="$a" 'BEGIN { printf "%.2f", p / a }')
printf 'wine cmd /c exit   median %6.3f s over %d runs\n' "$(awk -v a="$a" 'BEGIN { print a / 1e6 }')" "$runs"
printf './zq edit groups   median %6.3f s over %d runs\n' "$(awk -v p="$p" 'BEGIN { print p / 1e6 }')" "$runs"
printf 'ratio %s (goal: at most %s) %s\n' "$ratio" "$goal" \
  "$(awk -v r="$ratio" -v g="$goal" 'BEGIN { print (r <= g) ? "met" : "NOT met" }')"
awk -v r="$ratio" -v g="$goal" 'BEGIN { exit (r <= g) ? 0 : 1 }'

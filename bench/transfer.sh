#!/usr/bin/env bash
# How close a radio transfer comes to the time the bytes need on a 9600 baud line.
#
#   bench/transfer.sh [BUILD_DIR]      (default: build)
#
# Runs `tr716 read` and `tr716 write` against `tr716 sim` paced at 9600 baud 8N1 with no
# turnaround, then a write to four simulated radios at once against a write to one. Prints
# the measured times, the wire-time limit of the bytes exchanged and the ratios.
#   read : 26,655 bytes (echo included) at 960 bytes/s = 27.77 s   goal: ratio <= 1.03
#   write: 23,241 bytes                                 = 24.21 s   goal: ratio <= 1.03
#   four radios written in parallel / one radio                      goal: ratio <= 1.10
set -euo pipefail

build=${1:-build}
tr716="$build/bin/tr716"
[ -x "$tr716" ] || { echo "no $tr716; build the tr716 target first" >&2; exit 2; }

work=$(mktemp -d)
export TR716_CONFIG_DIR="$work/config"
mkdir -p "$TR716_CONFIG_DIR"
[ -d "$build/share/tr716" ] && export TR716_DATA_DIR="$build/share/tr716"
sims=()
cleanup() {
  for pid in "${sims[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a paced simulated radio; its terminal path goes into the variable named $1.
start_sim() {
  local out="$work/sim$RANDOM.out"
  "$tr716" sim --turnaround 0 >"$out" 2>/dev/null &
  sims+=($!)
  local path=""
  for _ in $(seq 100); do
    path=$(head -n 1 "$out" 2>/dev/null || true)
    [ -n "$path" ] && break
    sleep 0.05
  done
  [ -n "$path" ] || { echo "tr716 sim did not start" >&2; exit 1; }
  printf -v "$1" '%s' "$path"
}

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

readLimit=$(awk 'BEGIN { printf "%.3f", 26655 / 960 }')
writeLimit=$(awk 'BEGIN { printf "%.3f", 23241 / 960 }')

start_sim one
t0=$(now); "$tr716" read --port "$one" -o "$work/radio.dat" 2>/dev/null; t1=$(now)
readTime=$(elapsed "$t0" "$t1")

t0=$(now); "$tr716" write "$work/radio.dat" --port "$one" >/dev/null 2>&1; t1=$(now)
writeTime=$(elapsed "$t0" "$t1")

start_sim p1; start_sim p2; start_sim p3; start_sim p4
t0=$(now)
"$tr716" write "$work/radio.dat" --port "$p1" --port "$p2" --port "$p3" --port "$p4" >/dev/null 2>&1
t1=$(now)
parallelTime=$(elapsed "$t0" "$t1")

printf '%-22s %9s %9s %8s %s\n' "transfer" "measured" "wire" "ratio" "goal"
printf '%-22s %8ss %8ss %8s %s\n' "read (26,655 bytes)" "$readTime" "$readLimit" \
  "$(ratio "$readTime" "$readLimit")" "<= 1.03"
printf '%-22s %8ss %8ss %8s %s\n' "write (23,241 bytes)" "$writeTime" "$writeLimit" \
  "$(ratio "$writeTime" "$writeLimit")" "<= 1.03"
printf '%-22s %8ss %8ss %8s %s\n' "4 radios written" "$parallelTime" "$writeTime" \
  "$(ratio "$parallelTime" "$writeTime")" "<= 1.10 (vs one radio)"

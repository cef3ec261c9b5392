#!/bin/bash
# Runs a test filter many times on two cores that two spinning loops keep busy, as a loaded till
# or a shared server is: the timing of the stations' locks under contention.
#   tools/lock-load-campaign.sh TEST_BINARY FILTER RUNS CORES OUT_DIR
set -u
bin=$1 filter=$2 runs=$3 cores=$4 out=$5
mkdir -p "$out"
taskset -c "$cores" bash -c 'while :; do :; done' &
spin1=$!
taskset -c "$cores" bash -c 'while :; do :; done' &
spin2=$!
trap 'kill $spin1 $spin2 2>/dev/null' EXIT
failed=0
for i in $(seq 1 "$runs"); do
  if ! QT_QPA_PLATFORM=offscreen taskset -c "$cores" "$bin" --gtest_filter="$filter" > "$out/run.log" 2>&1; then
    failed=$((failed + 1))
    mv "$out/run.log" "$out/failed-$i.log"
  fi
done
rm -f "$out/run.log"
echo "$filter: $failed of $runs runs failed (on cores $cores, two of them spinning)"
[ "$failed" -eq 0 ]

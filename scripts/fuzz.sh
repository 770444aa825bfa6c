#!/usr/bin/env bash
# Runs the fuzzer of the preset `fuzz`: a fixed number of inputs from a fixed seed, or for SECONDS on all cores,
# going on from the corpus of earlier such runs. It stops at the first finding and saves the input in
# build-fuzz/findings; to play that again, name it to build-fuzz/fuzz/kxstack_fuzzer.
# Usage: fuzz.sh [SECONDS [CORES]]
set -euo pipefail
cd "$(dirname "$0")/../build-fuzz"

rm -rf seeds
mkdir -p corpus findings
fuzz/kxstack_fuzz_seeds seeds dictionary
export UBSAN_OPTIONS=print_stacktrace=1
fuzzer=(fuzz/kxstack_fuzzer -dict=dictionary -max_len=4096 -artifact_prefix=findings/)

if (($# == 0)); then
    # This is no test of speed, since the machine may be busy: the time-out is only for a hang.
    "${fuzzer[@]}" -seed=1 -runs=5000 -timeout=60 -reload=0 -verbosity=0 -print_funcs=0 \
        -print_final_stats=1 seeds
else
    # A fork run passes over a first input that fails, so they are played by themselves before it.
    "${fuzzer[@]}" -timeout=1 -runs=0 -verbosity=0 corpus seeds
    "${fuzzer[@]}" -timeout=1 -max_total_time="$1" -fork="${2:-$(nproc)}" -ignore_timeouts=0 -ignore_ooms=0 \
        -entropic_scale_per_exec_time=1 corpus seeds
fi

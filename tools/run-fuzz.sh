#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR for SECONDS each, starting from the
# seed corpus in fuzz/corpus/NAME; what the fuzzer learns goes to
# BUILD_DIR/corpus/NAME, a failing input to BUILD_DIR/artifacts/. One summary
# line per target and a closing count; exits non-zero when any target found
# a fault.
set -uo pipefail
build="${1:?build directory}"
seconds="${2:?seconds per target}"
cd "$(dirname "$0")/.."
passed=0
faults=0
mkdir -p "$build/artifacts"
for source in fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  name="${name#fuzz_}"
  exe="$build/fuzz-${name//_/-}"
  [ -x "$exe" ] || { echo "fuzz $name: $exe is missing"; faults=$((faults + 1)); continue; }
  mkdir -p "$build/corpus/$name"
  log="$build/fuzz-$name.log"
  extra=()
  # The number target checks a handful of doubles per input: short inputs
  # give many more distinct values per second.
  [ "$name" = number_text ] && extra=(-max_len=64)
  "$exe" "$build/corpus/$name" "fuzz/corpus/$name" -max_total_time="$seconds" -timeout=30 "${extra[@]}" \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" >"$log" 2>&1
  rc=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  if [ $rc -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} runs, no fault"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAULT (exit $rc), see $log and $build/artifacts/"
    grep -E "^(==[0-9]+==|problem:|SUMMARY)" "$log" | head -20
    faults=$((faults + 1))
  fi
done
echo "fuzz: $passed passed, $faults failed"
[ "$faults" -eq 0 ]

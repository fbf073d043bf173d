#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a normal build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and its fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
python3 tools/make_levels.py --check
python3 tools/content/menu.py --check
python3 -m unittest discover -s tools -p 'test_*.py'  # the content tools' own checks

jobs=$(nproc 2>/dev/null || echo 2)
# run_suite DIR [cmake options...]; the ctest options of the run are in the array `select`.
select=()
run_suite() {
  local dir=$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 "${select[@]}"
}

# Warnings are errors here (the option is off by default so any build type and compiler builds).
# The checks need line numbers in stack traces, not full debug info: a third less compile time.
# Both builds compile their sources in batches of eight (unity builds): half the compile time.
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTAGE_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The sanitizer build leaves the tests that play whole minutes of game time (label "long") to
# the run above, where they take seconds: under the sanitizers they are most of the test time,
# spent repeating frames the shorter tests run too. VANTAGE_LONG_CHECKS=1 runs them here too.
if [ "${VANTAGE_LONG_CHECKS:-0}" != 1 ]; then
  select=(-LE long)
fi
# The sanitizer build: clang with AddressSanitizer + UndefinedBehaviorSanitizer and the fuzzers'
# coverage, so one compile of the engine gives both the sanitized test suite and the fuzz targets.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTAGE_FUZZ=ON -DVANTAGE_BENCH=OFF -DCMAKE_UNITY_BUILD=ON \
  -DVANTAGE_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"

echo "== fuzz"
seconds=${VANTAGE_FUZZ_SECONDS:-10}
# One fuzzer per core at a time (each runs on one thread); a target that finds a crash fails.
fuzz_one() {
  local target=$1 name scratch status=0
  name=$(basename "$target"); name=${name#fuzz_}
  scratch=$(mktemp -d)
  # New inputs go to the scratch folder; the checked-in corpus is only read.
  "$target" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix=build/sanitize/ \
    "$scratch" "fuzz/corpus/$name" >"build/sanitize/$name.log" 2>&1 || status=$?
  rm -rf "$scratch"
  echo "-- $name (${seconds}s)"
  tail -n 3 "build/sanitize/$name.log"
  return "$status"
}
running=() failed=0
for target in build/sanitize/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  fuzz_one "$target" & running+=($!)
  if (( ${#running[@]} >= jobs )); then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do
  wait "$pid" || failed=1
done
if (( failed )); then
  echo "a fuzz target failed: its input is in build/sanitize/ (crash-*), its output in build/sanitize/<name>.log" >&2
  exit 1
fi
echo "all tests passed"

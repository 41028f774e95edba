#!/usr/bin/env bash
# Runs each libFuzzer target of tests/fuzz from its seed corpus for a bounded
# time. The targets are part of the sanitizer build of ./test (clang, ASan,
# UBSan; build/asan or BV_BUILD_DIR), which this builds first if needed.
#   scripts/fuzz.sh [seconds per target] [target ...]   (default 30 s, every target)
#   BV_FUZZ_JOBS  targets run at once (default 2, one per core of the CI machine)
# The corpus in the repository is never changed: new inputs go to a scratch
# folder. An input that crashes a target is copied to
# tests/fuzz/regressions/<target>/ and the script fails; commit it with the
# fix, and the replay tests of ./test run it from then on.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

scripts/ensure-deps.sh --test
scripts/ensure-deps.sh --fuzz

seconds=${1:-30}
shift || true
BV_SANITIZE=1
source scripts/test-build.sh
# The same configuration as BV_SANITIZE=1 ./test, so neither rebuilds the other's work.
cmake -S . -B "$build" "${options[@]}" --log-level=WARNING
cmake --build "$build" -j "$(nproc)" --target bv_fuzzers

targets=("$@")
if ((${#targets[@]} == 0)); then
  for file in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$file" _fuzz.cpp)
    targets+=("$name")
  done
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# One target: fuzz into a scratch corpus seeded from the repository's, and
# keep a crash input as a regression case.
fuzz_one() {
  local name=$1 work="$scratch/$1"
  mkdir -p "$work/corpus" "$work/crashes"
  local seeds=(tests/fuzz/corpus/"$name")
  [[ -d tests/fuzz/regressions/$name ]] && seeds+=(tests/fuzz/regressions/"$name")
  if "$build/tests/fuzz/fuzz_$name" "$work/corpus" "${seeds[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$work/crashes/" -print_final_stats=1 >"$work/log" 2>&1; then
    echo "fuzz_$name: $(grep -a -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" |
      grep -o '[0-9]*$') runs in ${seconds} s, no crash"
    return 0
  fi
  mkdir -p "tests/fuzz/regressions/$name"
  cp "$work/crashes/"* "tests/fuzz/regressions/$name/" 2>/dev/null || true
  echo "fuzz_$name: FAILED; the input is kept under tests/fuzz/regressions/$name/" >&2
  tail -n 40 "$work/log" >&2
  return 1
}
export -f fuzz_one
export build seconds scratch

printf '%s\n' "${targets[@]}" | xargs -P "${BV_FUZZ_JOBS:-2}" -I{} bash -c 'fuzz_one {}'

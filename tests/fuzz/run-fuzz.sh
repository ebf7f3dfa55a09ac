#!/usr/bin/env bash
# Runs fuzz targets of a fuzz build (make fuzz) for a bounded time each and sums up what they did.
# Usage: tests/fuzz/run-fuzz.sh BUILD_DIR SECONDS [TARGET...]   (no target: all of them)
# FUZZ_JOBS targets run at once (default 1). Each target starts from its committed seeds and from
# what earlier runs found (BUILD_DIR/fuzz-corpus/<target>); a crash, a failed check, a time-out or
# too much memory is saved under BUILD_DIR/fuzz-findings/<target>/ with the log beside it.
# Exits non-zero when any target found something.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$here"/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# UBSan ends the process with exit code 1 unless told to abort; only an abort makes libFuzzer save
# the input.
export UBSAN_OPTIONS="abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

run_one() {
  local target="$1" corpus="$build/fuzz-corpus/$1" findings="$build/fuzz-findings/$1"
  mkdir -p "$corpus" "$findings"
  local log="$findings/last-run.log"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$here/corpus/$target" >"$log" 2>&1
  local rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -eq 0 ]; then
    printf '%-12s %10s runs  ok\n' "$target" "${runs:-?}"
  else
    printf '%-12s %10s runs  FOUND (exit %d): %s\n' "$target" "${runs:-?}" "$rc" \
      "$(grep -m1 -E 'fuzz check failed|ERROR: (AddressSanitizer|libFuzzer)|runtime error' "$log")"
    printf '%-12s see %s\n' "" "$log"
  fi
  return $rc
}
export -f run_one
export build here seconds

printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-1}" -I{} bash -c 'run_one "$@"' _ {}

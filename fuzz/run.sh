#!/usr/bin/env bash
# Builds the version-block fuzzer (clang, libFuzzer with address and
# undefined-behaviour checks) in fuzz/out and runs it for a bounded time over
# seeds made like the test fixtures. FUZZ_SECONDS changes the time (60 s).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_OUT:-$root/fuzz/out}
seconds=${FUZZ_SECONDS:-60}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out/seeds" "$out/corpus"

common=(-std=c++20 -O1 -g -Wall -Wextra -I"$root/src" -I"$root/tests")
"$cxx" "${common[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "$root/fuzz/version_block_fuzz.cpp" "$root/src/platform/version_block.cpp" \
  "$root/src/listing/version_strings.cpp" "$root/src/common/utf8.cpp" "$root/src/common/windows_1252.cpp" \
  "$root/src/platform/code_page.cpp" -o "$out/version_block_fuzz"
"$cxx" "${common[@]}" "$root/fuzz/make_seeds.cpp" "$root/tests/support/executable_builder.cpp" \
  -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"

# New inputs go to corpus/, so later runs start where this one stopped.
set +e
"$out/version_block_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/" \
  "$out/corpus" "$out/seeds" >"$out/last-run.log" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then
  tail -n 40 "$out/last-run.log" >&2
  echo "Fuzzing found a fault; the input is in $out/ (crash-*, leak-*, timeout-*)." >&2
  exit "$status"
fi
grep -E '^(INFO: Seed|Done|stat::number_of_executed_units|stat::new_units_added)' "$out/last-run.log"

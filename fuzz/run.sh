#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UBSan) in their
# own CMake build directory and runs each for SECONDS from its seeds:
#   fuzz/run.sh [BUILD_DIR [SECONDS]]     (build-fuzz, 60)
# New inputs go to BUILD_DIR/corpus/TARGET, so later runs start where this
# one stopped; a crash leaves its input in BUILD_DIR as crash-*, leak-* or
# timeout-*.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-fuzz}" && cd "${1:-$root/build-fuzz}" && pwd)
seconds=${2:-60}

if ! cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DKELVARIN_FUZZ=ON \
  -DKELVARIN_GUI=OFF -DBUILD_TESTING=OFF -DKELVARIN_BENCH=OFF -DKELVARIN_WERROR="${KELVARIN_WERROR:-OFF}" \
  >"$out/configure.log" 2>&1; then
  cat "$out/configure.log" >&2
  exit 1
fi
cmake --build "$out" --target fuzzers -j "${JOBS:-$(nproc)}"

for target in version_block_fuzz baseline_fuzz; do
  mkdir -p "$out/corpus/$target"
  echo "$target: $seconds s"
  set +e
  "$out/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus/$target" "$out/seeds/$target" \
    >"$out/$target.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$out/$target.log" >&2
    echo "Fuzzing $target found a fault; the input is in $out/ (crash-*, leak-*, timeout-*)." >&2
    exit "$status"
  fi
  grep -E '^(INFO: seed corpus|Done|stat::number_of_executed_units|stat::new_units_added)' "$out/$target.log"
done

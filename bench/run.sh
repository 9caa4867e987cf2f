#!/usr/bin/env bash
# Runs the benchmarks of a build and counts the stat-family system calls of
# one scan. Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
bench="$build/listing_bench"
driver="$build/stat_count_driver"
if [ ! -x "$bench" ]; then
  echo "No $bench: is Google Benchmark (libbenchmark-dev) installed?" >&2
  exit 1
fi

echo "Machine: $(nproc) cores, $(uname -sr)"
if [ -x "$build/kelvarin-cli" ] && ldd "$build/kelvarin-cli" 2>/dev/null | grep -q 'libstdc++'; then
  echo "Note: kelvarin-cli loads libstdc++ at start-up; the start-up figures assume -DKELVARIN_STATIC_CLI=ON."
fi
# Medians of seven repetitions, interleaved so that a busy moment of the
# machine does not fall on one case alone; the summary at the end gives the
# ratios against the reference.
"$bench" --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_color=false 2>&1

count_stat_calls() {
  if ! command -v strace >/dev/null 2>&1; then
    echo "strace is not installed: stat calls per file not confirmed."
    return 0
  fi
  echo
  echo "Stat-family system calls of one scan (strace -f -c):"
  root=$("$driver" prepare)
  trace=$(mktemp)
  calls() {
    strace -f -c -e trace=%stat,%lstat,%fstat -o "$trace" "$driver" "$@" >/dev/null || return 1
    awk '$NF == "total" { print $4 }' "$trace"
  }
  if ! idle=$(calls idle "$root") || ! scan=$(calls scan "$root"); then
    echo "  strace could not trace here (ptrace not permitted?)."
    "$driver" remove "$root"
    rm -f "$trace"
    return 0
  fi
  info=$("$driver" scan "$root")
  files=$(echo "$info" | awk '{ print $2 }')
  awk -v idle="$idle" -v scan="$scan" -v files="$files" 'BEGIN {
    calls = scan - idle
    printf "  %d calls for %d files (process start-up alone: %d): %.3f per file (target <= 1.05)\n",
           calls, files, idle, calls / files
  }'
  echo "  Cross-check by the scan's own count: $info"
  "$driver" remove "$root"
  rm -f "$trace"
}
count_stat_calls

# The window and printing need Qt; the command-line tool is timed as whole
# processes against find and git status.
if [ -x "$build/window_memory" ]; then
  echo
  echo "Main window with a 32,767-row listing (offscreen):"
  "$build/window_memory" | sed 's/^/  /'
fi
if [ -x "$build/print_bench" ]; then
  echo
  echo "Printing a 32,767-row listing to PDF:"
  QT_QPA_PLATFORM=offscreen "$build/print_bench" --benchmark_color=false 2>&1 | sed 's/^/  /'
fi
if [ -x "$build/kelvarin-cli" ]; then
  echo
  "$(dirname "$0")/cli_bench.sh" "$build"
fi

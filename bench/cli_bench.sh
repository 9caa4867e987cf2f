#!/usr/bin/env bash
# Times `kelvarin-cli scan` as a whole process against `find` listing names,
# sizes and times, against `git status --porcelain` over an index holding
# the same files, and against the machine's limit (limit_reference: one
# readdir pass plus one fstatat per entry on 4 and on 8 stat threads, the
# better of the two in each round), on generated directories with 1% of the
# files touched, 1% grown, 1% missing and 1% new. Warm cache; the commands
# take turns in every round (in a rotating order) so drift hits them alike;
# the medians of the per-round ratios are printed. Then counts the
# stat-family system calls of one scan and measures its peak memory.
#
# Usage: bench/cli_bench.sh [BUILD_DIR]        (default: build)
# Environment: SIZES (default "1000 10000 32767"), ROUNDS (default 21),
#              KEEP=1 keeps the generated directories.
set -euo pipefail

build=${1:-build}
cli="$build/kelvarin-cli"
limit="$build/limit_reference"
sizes=${SIZES:-"1000 10000 32767"}
rounds=${ROUNDS:-21}
then_time=1000000000 # a fixed past time: no file is "racily clean" for git

for program in "$cli" "$limit"; do
  if [ ! -x "$program" ]; then
    echo "No $program: build first (cmake --build $build)." >&2
    exit 1
  fi
done
for tool in git strace; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh --bench" >&2; exit 1; }
done
[ -n "${EPOCHREALTIME:-}" ] || { echo "bash 5 or later is needed (EPOCHREALTIME)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-cli-bench.XXXXXX")
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Names like a system directory's: 8.3 names, longer ones, and one in twenty
# longer than the 40 bytes a baseline keeps (as in a library directory).
name_of() {
  if (($1 % 20 == 0)); then
    printf 'libkelvarin-benchmark-component-%06d.so.1' "$1"
  elif (($1 % 2)); then
    printf 'f%07d.dll' "$1"
  else
    printf 'Setting_%05d.conf' "$1"
  fi
}

make_directory() { # DIR COUNT
  local dir=$1 count=$2 i
  mkdir -p "$dir"
  for ((i = 0; i < count; i++)); do
    printf '%*s' $((i * 37 % 1024)) '' >"$dir/$(name_of "$i")"
  done
  (cd "$dir" && find . -maxdepth 1 -type f -print0 | xargs -0 touch -m -d "@$then_time")
}

change_directory() { # DIR COUNT: 1% each of touched, grown, missing, new
  local dir=$1 count=$2 step=100 i name
  for ((i = 0; i < count; i += step)); do
    touch -m -d "@$((then_time + 1))" "$dir/$(name_of "$i")"
    name=$(name_of $((i + 1)))
    printf 'grown' >>"$dir/$name"
    touch -m -d "@$((then_time + 2))" "$dir/$name"
    rm -f "$dir/$(name_of $((i + 2)))"
    printf 'new' >"$dir/new_$(name_of "$i")"
    touch -m -d "@$((then_time + 3))" "$dir/new_$(name_of "$i")"
  done
}

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

echo "Machine: $(nproc) cores, $(uname -sr); $rounds rounds per size"
printf '%-7s %9s %9s %9s %9s %9s %9s %9s %10s %10s %9s\n' files scan_ms find_ms git_ms limit4_ms limit8_ms \
  scan/find scan/git scan/limit stats/file peak_MB
for count in $sizes; do
  dir="$work/d$count"
  data="$work/data$count"
  mkdir -p "$data"
  make_directory "$dir" "$count"
  "$cli" init --windows-dir "$dir" --data-dir "$data" 2>/dev/null
  git -C "$dir" init -q
  git -C "$dir" add -A
  git -C "$dir" -c user.name=bench -c user.email=bench@localhost commit -qm baseline
  change_directory "$dir" "$count"
  git -C "$dir" update-index -q --refresh >/dev/null || true

  scan_cmd=("$cli" scan --windows-dir "$dir" --data-dir "$data")
  find_cmd=(find "$dir" -maxdepth 1 -type f -printf '%f %s %T@\n')
  git_cmd=(git -C "$dir" status --porcelain)
  limit4_cmd=("$limit" "$dir" 4)
  limit8_cmd=("$limit" "$dir" 8)

  status=0
  "${scan_cmd[@]}" >/dev/null 2>&1 || status=$?
  if [ "$status" -ne 1 ]; then
    echo "kelvarin-cli scan exited $status on $dir, expected 1 (changes)" >&2
    exit 1
  fi

  run_one() { # NAME: runs one command, appends its time in microseconds
    local start end
    case $1 in
      scan) start=$(now_us); "${scan_cmd[@]}" >/dev/null 2>&1 || true; end=$(now_us) ;;
      find) start=$(now_us); "${find_cmd[@]}" >/dev/null 2>&1; end=$(now_us) ;;
      git) start=$(now_us); "${git_cmd[@]}" >/dev/null 2>&1; end=$(now_us) ;;
      limit4) start=$(now_us); "${limit4_cmd[@]}" >/dev/null 2>&1; end=$(now_us) ;;
      limit8) start=$(now_us); "${limit8_cmd[@]}" >/dev/null 2>&1; end=$(now_us) ;;
    esac
    echo $((end - start)) >>"$work/$1.$count"
  }
  commands=(scan find git limit4 limit8)
  for warm in 1 2 3; do
    for c in "${commands[@]}"; do run_one "$c"; done
  done
  rm -f "$work"/{scan,find,git,limit4,limit8}."$count"
  for ((r = 0; r < rounds; r++)); do
    for ((k = 0; k < ${#commands[@]}; k++)); do
      run_one "${commands[$(((r + k) % ${#commands[@]}))]}"
    done
  done

  ratio_find=$(paste "$work/scan.$count" "$work/find.$count" | awk '{ print $1 / $2 }' | median)
  ratio_git=$(paste "$work/scan.$count" "$work/git.$count" | awk '{ print $1 / $2 }' | median)
  ratio_limit=$(paste "$work/scan.$count" "$work/limit4.$count" "$work/limit8.$count" |
    awk '{ print $1 / ($2 < $3 ? $2 : $3) }' | median)
  scan_ms=$(median <"$work/scan.$count" | awk '{ printf "%.2f", $1 / 1000 }')
  find_ms=$(median <"$work/find.$count" | awk '{ printf "%.2f", $1 / 1000 }')
  git_ms=$(median <"$work/git.$count" | awk '{ printf "%.2f", $1 / 1000 }')
  limit4_ms=$(median <"$work/limit4.$count" | awk '{ printf "%.2f", $1 / 1000 }')
  limit8_ms=$(median <"$work/limit8.$count" | awk '{ printf "%.2f", $1 / 1000 }')

  trace="$work/trace.$count"
  strace -f -c -e trace=%stat,%lstat,%fstat -o "$trace" "${scan_cmd[@]}" >/dev/null 2>&1 || true
  stats=$(awk '$NF == "total" { print $4 }' "$trace")
  per_file=$(awk -v s="$stats" -v n="$count" 'BEGIN { printf "%.3f", s / n }')

  peak="n/a"
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o "$work/time.$count" "${scan_cmd[@]}" >/dev/null 2>&1 || true
    peak=$(awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.$count")
  fi

  printf '%-7s %9s %9s %9s %9s %9s %9.3f %9.3f %10.3f %10s %9s\n' "$count" "$scan_ms" "$find_ms" "$git_ms" \
    "$limit4_ms" "$limit8_ms" "$ratio_find" "$ratio_git" "$ratio_limit" "$per_file" "$peak"
  [ "${KEEP:-0}" = 1 ] || rm -rf "$dir" "$data"
done
echo "Targets: scan/find <= 1.0 at 1,000 files; at 10,000 and 32,767 scan/find <= 0.5, scan/git <= 0.75 and"
echo "         scan/limit <= 1.3 (the limit: the better of 4 and 8 stat threads in each round);"
echo "         stats/file <= 1.05; peak memory < 20 MB at 32,767 files."

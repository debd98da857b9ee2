#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz (warnings are errors) and runs each
# one for a bounded time (FUZZ_SECONDS, default 60) on its committed corpus in
# fuzz/corpus/<target>/ and on the files of the tree named for it in `seeds` below. New
# inputs go to build-fuzz/corpus/<target>/; fuzz/<target>.dict, where present, is its
# dictionary. A crash leaves its input in build-fuzz/artifacts/ and fails the script.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${FUZZ_SECONDS:-60}
dir=build-fuzz

# Committed files of the tree that are inputs of a target as they stand, by target. They
# are linked from build-fuzz/seeds/<target>/, made afresh at each run, rather than copied
# into the corpus.
declare -A seeds=(
  [fuzz_profile_reader]="app/resources/default.pro"
  [fuzz_help_file]="pm/dialogs/tests/data/help_helper.hlp"
)

targets=()
for corpus in fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPM_FUZZ=ON -DPM_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPM_WERROR=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$dir/artifacts"
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t"
  dict=()
  if [ -f "fuzz/$t.dict" ]; then dict=(-dict="fuzz/$t.dict"); fi
  seeddir=()
  if [ -n "${seeds[$t]:-}" ]; then
    rm -rf "$dir/seeds/$t"
    mkdir -p "$dir/seeds/$t"
    for f in ${seeds[$t]}; do ln -s "$top/$f" "$dir/seeds/$t/"; done
    seeddir=("$dir/seeds/$t")
  fi
  echo "== fuzzing $t for ${seconds}s"
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="$dir/artifacts/$t-" \
      "$dir/corpus/$t" "fuzz/corpus/$t" "${seeddir[@]}" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "fuzz target $t failed (exit $status); inputs in $dir/artifacts/"
    exit 1
  fi
done
echo "== fuzzing passed"

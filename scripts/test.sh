#!/usr/bin/env bash
# Sets up, checks that the sources are formatted, builds and runs the whole test suite: the
# plain build, the build under AddressSanitizer and UndefinedBehaviorSanitizer, bounded
# fuzzing runs and the display test. Every build treats warnings as errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
jobs=$(nproc)

echo "== formatting"
bash scripts/format.sh --check

echo "== plain build"
bash scripts/build.sh build -DPM_WERROR=ON
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== sanitizer build"
bash scripts/build.sh build-asan -DPM_SANITIZE=ON -DPM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DPM_WERROR=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j"$jobs" --timeout 900)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing"
  bash scripts/fuzz.sh
fi
if [ -x scripts/display-test.sh ]; then
  echo "== display"
  bash scripts/display-test.sh
fi
echo "== all tests passed"

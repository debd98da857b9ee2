#!/usr/bin/env bash
# Formats the tracked C and C++ files (*.c, *.cpp, *.h) with the clang-format on PATH and the
# .clang-format files of the tree: scripts/format.sh formats them in place; scripts/format.sh
# --check changes nothing, lists the files that are not formatted and then exits 1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not on PATH (scripts/setup.sh installs it)" >&2
  exit 2
fi

mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 clang-format -i
  exit 0
fi

# Each place that formatting would change is reported as "FILE:LINE:COL: error: ..."; any
# other failure (a bad configuration, say) is shown with the start of what clang-format said.
if report=$(printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run --Werror 2>&1); then
  exit 0
fi
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  <<<"$report" | sort -u)
if [ -z "$unformatted" ]; then
  head -n 20 <<<"$report" >&2
  echo "format: clang-format failed" >&2
  exit 1
fi
echo "format: these files are not formatted ($(clang-format --version | head -n 1));" \
  "scripts/format.sh formats them:" >&2
printf '%s\n' "$unformatted"
exit 1

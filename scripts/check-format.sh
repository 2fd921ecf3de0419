#!/usr/bin/env bash
# Checks that every C++ file of src, tests, bench and fuzz is laid out as
# .clang-format says; lists the files that are not and exits non-zero.
# To fix them: clang-format-14 -i FILE...
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
zam_install_packages
cd "$ZAM_ROOT"
folders=(src tests bench fuzz)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- "${folders[@]}" | grep -zE '\.(h|hpp|cpp|cc)$')
else
  mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' \
    -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format-14 --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -ne 0 ]; then
  printf 'format: not as .clang-format says: %s\n' "${unformatted[@]}"
  clang-format-14 --dry-run -Werror "${unformatted[0]}" 2>&1 | head -n 20 || true
  echo "format: ${#unformatted[@]} of ${#files[@]} files to reformat (clang-format-14 -i FILE)"
  exit 1
fi
echo "format: all ${#files[@]} files as .clang-format says"

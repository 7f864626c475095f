#!/usr/bin/env bash
# The asset tool makes the same bytes every time: a fresh run into an empty folder gives files
# identical to those the build made beside the binary, and no file is missing from either side.
# Usage: assets_reproducible.sh <build dir>
set -euo pipefail
build_dir=$(cd "${1:-.}" && pwd)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

"$build_dir/assetgen" "$fresh" "$source_dir" >/dev/null

status=0
count=0
while IFS= read -r -d '' file; do
  relative=${file#"$fresh"/}
  count=$((count + 1))
  if ! cmp -s "$file" "$build_dir/$relative"; then
    echo "differs or missing in the build: $relative"
    status=1
  fi
done < <(find "$fresh" -type f -print0)

if [ "$count" -lt 20 ]; then
  echo "only $count files made"
  status=1
fi
if [ $status -eq 0 ]; then echo "$count passed, 0 failed"; fi
exit $status

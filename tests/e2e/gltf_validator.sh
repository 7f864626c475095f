#!/usr/bin/env bash
# Every model the asset tool made passes the Khronos glTF validator without errors or warnings.
# Usage: gltf_validator.sh <build dir>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec bash "$here/../../scripts/validate_gltf.sh" "${1:-.}"

#!/usr/bin/env bash
# Checks every .glb model the asset tool made with the Khronos glTF validator.
# Usage: scripts/validate_gltf.sh <build dir>
# The validator (npm package gltf-validator) is installed once under <build dir>/gltf-validator.
# Fails on any error or warning the validator reports.
set -euo pipefail

build_dir=$(cd "${1:-build}" && pwd)
tool_dir="$build_dir/gltf-validator"
version="2.0.0-dev.3.10"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "validate_gltf: node and npm are needed (Debian packages nodejs and npm)" >&2
  exit 1
fi
if [ ! -f "$tool_dir/node_modules/gltf-validator/package.json" ]; then
  mkdir -p "$tool_dir"
  npm install --prefix "$tool_dir" --no-audit --no-fund --no-save --loglevel=error "gltf-validator@$version" >&2
fi

mapfile -t models < <(find "$build_dir/models" -name '*.glb' | sort)
if [ ${#models[@]} -eq 0 ]; then
  echo "validate_gltf: no .glb files under $build_dir/models" >&2
  exit 1
fi

NODE_PATH="$tool_dir/node_modules" node - "${models[@]}" <<'JS'
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

(async () => {
  let failed = 0;
  for (const file of process.argv.slice(2)) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
      uri: path.basename(file),
      maxIssues: 50,
    });
    const { numErrors, numWarnings } = report.issues;
    const name = path.relative(process.cwd(), file);
    if (numErrors > 0 || numWarnings > 0) {
      failed++;
      console.log(`FAIL ${name}: ${numErrors} errors, ${numWarnings} warnings`);
      for (const m of report.issues.messages) {
        if (m.severity <= 1) console.log(`  ${m.code}: ${m.message} (${m.pointer || ''})`);
      }
    } else {
      console.log(`ok   ${name}: ${report.info.totalVertexCount} vertices, ${report.info.totalTriangleCount} triangles`);
    }
  }
  console.log(`${process.argv.length - 2 - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
JS

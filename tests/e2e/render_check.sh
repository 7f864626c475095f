#!/usr/bin/env bash
# Runs the renderer's read-back checks (tests/engine/engine_render_test.cpp) in a real window under Xvfb.
# Usage: render_check.sh BUILD_DIR
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
trap 'stop_xvfb' EXIT
start_xvfb 1280x720 || exit 1
export ORVANEL_RENDER_CHECKS=1
cd "$BUILD" && ./orvanel_tests --gtest_filter='RenderCheck.*' --gtest_brief=1

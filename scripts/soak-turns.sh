#!/usr/bin/env bash
# The long turn soak: turns of the built-in player at x4 with recalls tapped
# at random moments (the landing window among them) and restarts from the
# pause pop-up, through the real screens. ./test runs a short one.
#   scripts/soak-turns.sh [TURNS] [SEED]     (defaults: 1000 turns, seed 20261225)
#   BV_BUILD_DIR   build folder with the tests (default build/test)
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

build=${BV_BUILD_DIR:-build/test}
tests=$build/tests/bv_tests
if [[ ! -x $tests ]]; then
  echo "no $tests: build the tests first (./test, or BV_BUILD_DIR=... ./test)" >&2
  exit 1
fi
BV_SOAK_TURNS=${1:-1000} BV_SOAK_SEED=${2:-20261225} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  exec "$tests" --gtest_filter='TurnSoak.*' --gtest_brief=0

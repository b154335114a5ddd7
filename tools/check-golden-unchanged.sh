#!/usr/bin/env bash
# Fails when tests/golden differs from the commit (changed, removed or new
# files): the golden pictures are only written on purpose, by `make golden`,
# and a test run must leave them as they are. Outside a git checkout there
# is nothing to compare with, and the check says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-golden-unchanged: not a git checkout, tests/golden not checked"
  exit 0
fi
if ! git diff --quiet HEAD -- tests/golden || [ -n "$(git ls-files --others --exclude-standard -- tests/golden)" ]; then
  echo "check-golden-unchanged: the tests changed tests/golden:" >&2
  git status --short -- tests/golden >&2
  exit 1
fi

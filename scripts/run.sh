#!/usr/bin/env bash
# Installs what is needed, builds, and starts Ardeval from its program folder in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/ardeval "$@"

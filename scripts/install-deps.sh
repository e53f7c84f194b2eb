#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: quiet when all is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev
  libsqlite3-dev sqlite3 libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "   installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

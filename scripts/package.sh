#!/usr/bin/env bash
# Builds the program for release and packs it as dist/ardeval_<version>_<arch>.deb, which
# `apt install ./dist/ardeval_*.deb` installs. Its Depends are the packages of the libraries
# the program links, as dpkg-shlibdeps finds them.
#   scripts/package.sh [<built folder> [<package folder>]]
# packs a folder already built instead (stripped), into <package folder> (dist/ unless told).
set -euo pipefail
cd "$(dirname "$0")/.."
built=${1:-}
out=${2:-dist}
if [[ -z $built ]]; then
    scripts/install-deps.sh
    built=build-release
    # Only the program is built: installing does not build the tests and benchmarks first.
    cmake -S . -B "$built" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$built" --parallel "$(nproc)" --target ardeval
fi
mkdir -p "$out"
cpack --config "$built/CPackConfig.cmake" -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/ardeval_*.deb

#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: quiet when all is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-wayland
  libsqlite3-dev sqlite3 libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # WenQuanYi draws the full-width punctuation of the program's texts, which DejaVu lacks.
  fonts-dejavu-core fonts-wqy-microhei xdg-utils locales
  xvfb openbox icewm xfwm4 x11-xserver-utils x11-utils xdotool libxcb1-dev weston
  # A screen reader, the accessibility bus it listens on and a session bus to find it by.
  orca at-spi2-core dbus-x11
  # An input method framework, and what a test engine for it is written with.
  ibus python3-gi gir1.2-ibus-1.0
  python3-xlrd
  poppler-utils
  # What builds the package and checks it and its desktop entry and metadata.
  dpkg-dev fakeroot lintian desktop-file-utils appstream
  # A print system of the tests' own, to print to a real queue.
  cups-daemon cups-client
  # A program folder mounted at another path as a share is, by sshfs over an SFTP server.
  sshfs openssh-sftp-server
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "   installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The tests run under a locale whose letter case differs from English ("I" is not the upper
# case of "i" in Turkish).
if ! locale -a 2>/dev/null | grep -x 'tr_TR\.utf8' >/dev/null; then
  echo "   generating the tr_TR.UTF-8 locale"
  $SUDO localedef -i tr_TR -c -f UTF-8 tr_TR.UTF-8
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, when missing.
# Speech: qt6-speech-dev's headers include QtQmlIntegration, which only qt6-declarative-dev
# carries (Debian 12 does not pull it in); the engines are the speechd and flite plugins.
# Accessibility: the AT-SPI bus and its Python client. dbus-x11 brings dbus-launch, so that the
# test of a display without a session bus meets the launcher it must not start.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-svg-dev libsdl2-dev libfontconfig-dev libxcb1-dev
          fonts-vlgothic fonts-ipafont-gothic fonts-noto-cjk
          xvfb xauth xdotool x11-utils imagemagick libbenchmark-dev python3 python3-xlib time
          desktop-file-utils appstream lintian faketime shared-mime-info xdg-utils libglib2.0-bin clang-format clang libclang-rt-14-dev
          qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin qt6-speech-flite-plugin
          at-spi2-core python3-gi gir1.2-atspi-2.0 dbus dbus-x11)
packages+=(chromium) # the class report is checked in a real browser
packages+=(poppler-utils) # the printed class report (PDF) read back as text and pictures
packages+=(ccache)
# A real screen reader on a private bus, speaking into Speech Dispatcher's dummy output.
packages+=(orca speech-dispatcher espeak-ng)
# Workbooks, the companion's Japanese, and the real programs its files are checked with.
packages+=(libquazip1-qt6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools python3-openpyxl libreoffice-calc-nogui)
# `install-deps.sh windows`: what the Windows build needs instead: MinGW-w64, the host's Qt
# tools for the cross build, Qt's Japanese dialog texts to ship, NSIS and zip for the
# deliveries, Wine on a virtual display for their tests and pictures.
if [ "${1:-}" = windows ]; then
    packages=(cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
              g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine wine64 nsis zip unzip
              xvfb xauth xdotool x11-utils imagemagick fonts-vlgothic)
fi
# The companion's Japanese is tested under ja_JP.UTF-8: without that locale in the C library,
# Qt warns about the encoding on every run.
if command -v localedef >/dev/null && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    if [ "$(id -u)" -eq 0 ]; then localedef -i ja_JP -f UTF-8 ja_JP.UTF-8; else sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8; fi
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

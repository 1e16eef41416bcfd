#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-svg-dev libsdl2-dev libfontconfig-dev libxcb1-dev
          fonts-vlgothic fonts-ipafont-gothic fonts-noto-cjk
          xvfb xauth xdotool x11-utils imagemagick libbenchmark-dev python3 python3-xlib time
          desktop-file-utils appstream lintian faketime shared-mime-info xdg-utils libglib2.0-bin clang-format clang libclang-rt-14-dev)
packages+=(chromium) # the class report is checked in a real browser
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

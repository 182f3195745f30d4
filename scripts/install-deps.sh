#!/usr/bin/env bash
# The one list of Debian packages the project builds, runs and tests with.
# Installs only what is missing, so a second run is quick.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libwxgtk3.2-dev libwxgtk-webview3.2-dev
    libgsf-1-dev libgraphicsmagick++1-dev libpng-dev zlib1g-dev
    libcairo2-dev libpango1.0-dev
    libzip-dev libcurl4-openssl-dev nettle-dev
    libhunspell-dev hunspell-en-us hunspell
    fonts-liberation2
    xvfb xauth imagemagick chromium
    python3 python3-olefile python3-pyftpdlib
    unzip xdg-utils pandoc
    xdotool openbox x11-utils xclip poppler-utils
    libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libsane-dev libsane1
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the tuner needs.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "setup.sh installs Debian packages: run it as root (or with sudo)." >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive

packages=(
    # build
    build-essential cmake pkg-config clang libclang-rt-14-dev
    juce-modules-source juce-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    # JUCE's Linux back ends (the standalone wrapper's windows, fonts and audio)
    libasound2-dev libjack-jackd2-dev
    libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev libxrender-dev
    libpng-dev libjpeg-dev zlib1g-dev
    # running and testing the real app
    xvfb xauth x11-utils xdotool imagemagick
    jackd2 fluidsynth fluid-soundfont-gm python3
    fonts-dejavu-core
    # regenerating the assets
    woff2 librsvg2-bin
)

apt-get update -qq
# jackd2 asks whether to enable real-time scheduling; the answer is irrelevant here.
echo "jackd2 jackd/tweak_rt_limits boolean false" | debconf-set-selections
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
echo "setup: all packages are installed."

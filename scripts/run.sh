#!/usr/bin/env bash
# Builds the standalone tuner (nothing else) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    echo "Mirl needs an X display and none is set (DISPLAY is empty): run this from a desktop session, or try it on a virtual one with: xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi

if ! command -v xdpyinfo >/dev/null || ! xdpyinfo >/dev/null 2>&1; then
    echo "Mirl cannot open the X display \"$DISPLAY\": check that the X server is running and that this user may use it (xhost / XAUTHORITY)." >&2
    exit 1
fi

bash scripts/build.sh app

has_alsa_device() { grep -q . /proc/asound/cards 2>/dev/null && ! grep -q "no soundcards" /proc/asound/cards; }
has_jack_server() { command -v jack_lsp >/dev/null && timeout 5 jack_lsp >/dev/null 2>&1; }

if ! has_alsa_device && ! has_jack_server; then
    echo "No audio device found (no ALSA sound card, no running JACK server): Mirl opens but hears nothing. Connect a sound card, or start JACK (for example: jackd -d alsa, or jackd -d dummy to try it out) and choose it under Options > Audio Settings." >&2
fi

exec build/Mirl_artefacts/Release/Standalone/Mirl

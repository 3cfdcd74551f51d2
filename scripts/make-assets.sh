#!/usr/bin/env bash
# Regenerates the tuner's embedded assets under assets/ from their sources:
#   fonts   - the Nova Flat and Rubik web fonts from npm, unpacked to TrueType
#   icons   - assets/icons/*.svg written by assets/src/make_icons.py, then checked
#   images  - assets/src/*.svg (written by assets/src/make_drawings.py), rendered to PNG
# Needs: npm, woff2_decompress (woff2), fc-scan (fontconfig), rsvg-convert
# (librsvg2-bin), identify (imagemagick), python3. Running it twice gives the same files.
# For developers only: the build uses the committed outputs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
assets="$root/assets"
src="$assets/src"

# Pinned so that a rerun reproduces the committed fonts byte for byte.
novaFlatPackage="@fontsource/nova-flat@5.2.8"
rubikPackage="@fontsource/rubik@5.3.0"

for tool in npm woff2_decompress fc-scan rsvg-convert identify python3; do
    command -v "$tool" >/dev/null || { echo "make-assets: '$tool' is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

say() { printf '  %-34s %8s bytes  %s\n' "${1#"$root"/}" "$(stat -c %s "$1")" "${2:-}"; }
fail() { echo "make-assets: $*" >&2; exit 1; }

# --- fonts -------------------------------------------------------------------
makeFonts() {
    echo "fonts:"
    mkdir -p "$assets/fonts" "$work/npm"
    (cd "$work/npm" && npm pack --silent "$novaFlatPackage" "$rubikPackage" >/dev/null)
    mkdir -p "$work/nova" "$work/rubik"
    tar -xzf "$work"/npm/fontsource-nova-flat-*.tgz -C "$work/nova"
    tar -xzf "$work"/npm/fontsource-rubik-*.tgz -C "$work/rubik"

    unpack() { # woff2 file, target ttf
        cp "$1" "$work/font.woff2"
        woff2_decompress "$work/font.woff2" >/dev/null
        mv "$work/font.ttf" "$2"
    }
    unpack "$work/nova/package/files/nova-flat-latin-400-normal.woff2" "$assets/fonts/nova_flat_regular.ttf"
    unpack "$work/rubik/package/files/rubik-latin-300-normal.woff2" "$assets/fonts/rubik_light.ttf"
    unpack "$work/rubik/package/files/rubik-latin-400-normal.woff2" "$assets/fonts/rubik_regular.ttf"

    # The Rubik weights come out of the web-font instancer with the light weight's
    # family written into both files; restore Rubik's own names (Rubik has no
    # reserved font name, so the OFL allows this). Nova Flat is left untouched.
    python3 "$root/scripts/set-font-names.py" "$assets/fonts/rubik_light.ttf" \
        "1=Rubik Light" "2=Regular" "3=2.300;NONE;Rubik-Light" "4=Rubik Light" \
        "6=Rubik-Light" "16=Rubik" "17=Light"
    python3 "$root/scripts/set-font-names.py" "$assets/fonts/rubik_regular.ttf" \
        "1=Rubik" "2=Regular" "3=2.300;NONE;Rubik-Regular" "4=Rubik Regular" \
        "6=Rubik-Regular" "16=" "17="

    checkFont() { # file, family, style, fontconfig weight
        local got
        got="$(fc-scan --format '%{family[0]}|%{style[0]}|%{weight}' "$1")"
        [[ "$got" == "$2|$3|$4" ]] || fail "$1: expected '$2|$3|$4', got '$got'"
        say "$1" "$2 $3"
    }
    checkFont "$assets/fonts/nova_flat_regular.ttf" "Nova Flat" "Book" 80
    checkFont "$assets/fonts/rubik_light.ttf" "Rubik" "Light" 50
    checkFont "$assets/fonts/rubik_regular.ttf" "Rubik" "Regular" 80

    # Both packages ship the same OFL 1.1 text under their own copyright line.
    local novaText="$work/nova/package/LICENSE" rubikText="$work/rubik/package/LICENSE"
    cmp -s <(tail -n +2 "$novaText") <(tail -n +2 "$rubikText") \
        || fail "the two font packages ship different licence texts"
    {
        echo "Nova Flat (nova_flat_regular.ttf):"
        head -n 1 "$novaText"
        echo
        echo "Rubik (rubik_light.ttf, rubik_regular.ttf):"
        head -n 1 "$rubikText"
        tail -n +2 "$novaText"
    } >"$assets/fonts/OFL.txt"
    say "$assets/fonts/OFL.txt" "SIL Open Font License 1.1"
}

# --- icons -------------------------------------------------------------------
makeIcons() {
    echo "icons:"
    mkdir -p "$assets/icons"
    python3 "$src/make_icons.py" "$assets/icons"
    checkIcon() { # file, view box
        grep -q "viewBox=\"$2\"" "$1" || fail "$1: view box is not '$2'"
        ! grep -q -E 'fill|stroke|style|color|class=' "$1" || fail "$1: carries a colour attribute"
        ! grep -o '<[^ >]*' "$1" | grep -q -v -E '^(<svg|<path|</svg)$' || fail "$1: has elements other than paths"
        rsvg-convert -w 64 -h 64 "$1" -o "$work/icon.png" || fail "$1: does not render"
        say "$1" "view box $2"
    }
    checkIcon "$assets/icons/sun.svg" "0 0 486.94 486.94"
    checkIcon "$assets/icons/moon.svg" "0 0 502.944 502.944"
}

# --- pictures ----------------------------------------------------------------
makeImages() {
    echo "images:"
    mkdir -p "$assets/images"
    python3 "$src/make_drawings.py" "$src"

    render() { # source svg, target png, width, height, opaque|transparent
        local png="$assets/images/$2"
        rsvg-convert -w "$3" -h "$4" -f png "$src/$1" -o "$work/render.png"
        # Force 8-bit RGBA whatever the renderer picked, and strip the time stamps
        # so that the file only changes when the drawing does.
        convert "$work/render.png" -define png:color-type=6 -define png:bit-depth=8 \
            -strip "PNG32:$png"
        local info
        info="$(identify -format '%w %h %[channels] %z' "$png")"
        [[ "$info" == "$3 $4 srgba 8" ]] || fail "$png: expected '$3 $4 srgba 8', got '$info'"
        local minAlpha maxAlpha
        minAlpha="$(convert "$png" -alpha extract -format '%[fx:int(minima*255+0.5)]' info:)"
        maxAlpha="$(convert "$png" -alpha extract -format '%[fx:int(maxima*255+0.5)]' info:)"
        if [[ "$5" == opaque ]]; then
            [[ "$minAlpha" == 255 ]] || fail "$png: has pixels that are not fully opaque"
        else
            [[ "$minAlpha" == 0 && "$maxAlpha" == 255 ]] \
                || fail "$png: expected a transparent ground and opaque letters (alpha $minAlpha..$maxAlpha)"
        fi
        say "$png" "${3}x${4} RGBA, alpha $minAlpha..$maxAlpha"
    }
    render fish.svg fish_icon_2.png 1238 1178 opaque
    render fish_dark.svg fish_icon_2_dark.png 1238 1178 opaque
    render quenix_logo.svg quenix_logo.png 700 104 transparent
    render quenix_logo_dark.svg quenix_logo_dark.png 700 104 transparent
    render app_icon.svg app_icon.png 512 512 transparent
}

makeFonts
makeIcons
makeImages
echo "done."

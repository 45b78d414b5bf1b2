#!/usr/bin/env bash
# startbox-test.sh PANEL: the boxes the panel shows before it runs (a data folder that cannot be
# made, a folder everyone may write) are drawn in the night look when --night is given, as every
# other box: on a private Xvfb screen, no pixel of the box has green or blue above 40. The same
# box without --night is the check that the picture shows the box at all.
set -euo pipefail
panel=$1
for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "FEHLER: $tool fehlt (scripts/install-deps.sh test installiert es)" >&2
        exit 1
    fi
done
if [[ -z ${VANTIRO_STARTBOX_XVFB:-} ]]; then
    unset QT_QPA_PLATFORM
    VANTIRO_STARTBOX_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

tmp=$(mktemp -d -t vantiro-startbox.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/offen" "$tmp/home"
chmod 0777 "$tmp/offen"
failures=0

# shot NAME ARGS...: starts the panel in $tmp/home, waits for its box, and writes the box's
# picture to $tmp/NAME.png.
shot() {
    local name=$1
    shift
    (cd "$tmp/home" && exec "$@" 2>/dev/null) &
    local pid=$! id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantiro$' | head -n 1) || true
    if [[ -n $id ]]; then
        sleep 0.3 # painted
        import -window "$id" "$tmp/$name.png"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -n $id ]]
}

# brightest NAME: the highest green and blue of the picture, 0 to 255.
brightest() {
    convert "$tmp/$1.png" -format '%[fx:round(255*maxima.g)] %[fx:round(255*maxima.b)]' info:
}

cases=(
    "ordner|$panel --dir $tmp/offen"
    "home|env HOME=/proc/vantiro-nirgends XDG_DATA_HOME= $panel --user-dir"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name line <<<"$c"
    read -r -a cmd <<<"$line"
    for look in tag nacht; do
        args=("${cmd[@]}")
        [[ $look == nacht ]] && args+=(--night)
        if ! shot "$name-$look" "${args[@]}"; then
            echo "FEHLER: $name ($look): keine Box erschienen" >&2
            failures=$((failures + 1))
            continue
        fi
        read -r green blue <<<"$(brightest "$name-$look")"
        if [[ $look == nacht ]] && ((green > 40 || blue > 40)); then
            echo "FEHLER: $name: Box im Nachtmodus mit Grün $green, Blau $blue" >&2
            failures=$((failures + 1))
        elif [[ $look == tag ]] && ((green <= 40 && blue <= 40)); then
            echo "FEHLER: $name: Box ohne --night zeigt nichts Helles (das Bild fehlt?)" >&2
            failures=$((failures + 1))
        fi
    done
done
((failures == 0)) && echo ok
exit "$failures"

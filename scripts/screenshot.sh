#!/usr/bin/env bash
# Takes a picture of the real panel's main window, connected to the built-in simulator, under a
# private Xvfb screen (so nothing of the desktop shows):
#   scripts/screenshot.sh [OUT.png]     (default data/screenshots/panel.png)
# Runs build/apps/panel/vantiro, or VANTIRO_PANEL=PATH (e.g. an installed /usr/bin/vantiro). The
# panel starts in a fresh temporary folder (HOME and working directory) with the zone of its
# default site (Hamburg, MEZ), so the telescope's and the PC's times agree in the picture.
# Needs xvfb, xauth, xdotool and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/data/screenshots/panel.png}")
panel=${VANTIRO_PANEL:-$root/build/apps/panel/vantiro}
[[ $panel == */* ]] || panel=$(command -v "$panel")
if [[ ! -x $panel ]]; then
    echo "screenshot: $panel fehlt (erst bauen: scripts/run.sh oder cmake --build build)" >&2
    exit 2
fi
for tool in xvfb-run xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "screenshot: $tool fehlt (scripts/install-deps.sh installiert es)" >&2
        exit 2
    fi
done

# A real window on the Xvfb screen, even where the tests' offscreen platform is set.
unset QT_QPA_PLATFORM
if [[ -z ${VANTIRO_SCREENSHOT_XVFB:-} ]]; then
    VANTIRO_SCREENSHOT_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi

dir=$(mktemp -d -t vantiro-shot.XXXXXX)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
cd "$dir"
HOME=$dir XDG_CONFIG_HOME=$dir XDG_DATA_HOME=$dir TZ=Europe/Berlin \
    "$panel" --simulator --connect >"$dir/panel.log" 2>&1 &
pid=$!

# The panel's windows: the main window is the widest; anything else (the count of orbital
# elements read is shown once at start) is a message box, closed with Return.
main=""
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { cat "$dir/panel.log" >&2; echo "screenshot: das Panel endete" >&2; exit 1; }
    windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
    widest=0
    for w in $windows; do
        width=$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')
        if ((width > widest)); then widest=$width main=$w; fi
    done
    for w in $windows; do
        [[ $w == "$main" ]] || xdotool windowfocus --sync "$w" key Return 2>/dev/null || true
    done
    if [[ -n $main ]] && [[ $(wc -w <<<"$windows") -eq 1 ]] && ((SECONDS >= 4)); then
        break
    fi
    sleep 0.2
done
[[ -n $main ]] || { cat "$dir/panel.log" >&2; echo "screenshot: kein Fenster des Panels" >&2; exit 1; }
sleep 1 # one more poll of the telescope after the box
mkdir -p "$(dirname "$out")"
import -window "$main" "$out"
# VANTIRO_SCREENSHOT_PROPS=FILE: also the window's class and icon as the window manager sees them.
[[ -z ${VANTIRO_SCREENSHOT_PROPS:-} ]] || xprop -id "$main" WM_CLASS _NET_WM_ICON >"$VANTIRO_SCREENSHOT_PROPS"
echo "$out"

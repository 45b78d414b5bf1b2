#!/usr/bin/env bash
# root-test.sh BUILD VERSION: the Debian package on a clean Debian, as a new user gets it: made
# with cpack, installed with its Depends only (no Recommends) into a fresh minbase root
# (mmdebstrap, else debootstrap), the panel started there from the menu entry's Exec line (with
# the built-in simulator connected) under Xvfb. Its window must look as the same program's on
# this machine, where the project's packages are installed (the telescope's fields whole, the
# menus in the same font), and carry its icon.
# Skipped (status 77) where neither tool exists, when not root, on a machine that is not Debian,
# and when the package archive cannot be reached.
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"
skip() {
    echo "übersprungen: $*"
    exit 77
}
bootstrap=""
command -v debootstrap >/dev/null && bootstrap=debootstrap
command -v mmdebstrap >/dev/null && bootstrap=mmdebstrap
[[ -n $bootstrap ]] || skip "weder mmdebstrap noch debootstrap"
(($(id -u) == 0)) || skip "braucht root (chroot)"
# shellcheck source=/dev/null
suite=$(. /etc/os-release && [[ $ID == debian ]] && echo "${VERSION_CODENAME:-}") || true
[[ -n $suite ]] || skip "kein Debian"
need cpack xvfb-run xdotool import compare convert identify xprop
screenshot=$(cd "$here/../../.." && pwd)/scripts/screenshot.sh

tmp=$(mktemp -d -t vantiro-root.XXXXXX)
cleanup() {
    # A failed bootstrap may leave the package's file mounted in the root.
    mountpoint -q "$tmp/root/tmp/vantiro.deb" 2>/dev/null && umount "$tmp/root/tmp/vantiro.deb"
    rm -rf --one-file-system "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    fail "cpack -G DEB"
    finish
fi
deb=$tmp/vantiro.deb
mv "$tmp/deb/vantiro_${version}_$(dpkg --print-architecture).deb" "$deb"
chmod 644 "$deb"

root=$tmp/root
unreachable='Could not resolve|Temporary failure|Failed to fetch|Unable to connect|Network is unreachable|Connection (failed|refused|timed out)|Release file.*not found|Couldn.t download'
status=0
if [[ $bootstrap == mmdebstrap ]]; then
    # The package's own file goes in with --include, so apt takes its Depends from the archive.
    mmdebstrap --mode=root --variant=minbase --include="$deb" \
        --hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount "$suite" "$root" \
        >"$tmp/bootstrap.log" 2>&1 || status=$?
else
    debootstrap --variant=minbase "$suite" "$root" >"$tmp/bootstrap.log" 2>&1 || status=$?
    if ((status == 0)); then
        cp "$deb" "$root/tmp/vantiro.deb"
        chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update >>"$tmp/bootstrap.log" 2>&1 &&
            chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
                --no-install-recommends /tmp/vantiro.deb >>"$tmp/bootstrap.log" 2>&1 || status=$?
    fi
fi
if ((status != 0)); then
    grep -qE "$unreachable" "$tmp/bootstrap.log" && skip "das Paketarchiv ist nicht erreichbar"
    tail -30 "$tmp/bootstrap.log" >&2
    fail "$bootstrap mit ${deb##*/}: Status $status"
    finish
fi
chroot "$root" dpkg-query -W vantiro >/dev/null || fail "vantiro ist im Wurzelverzeichnis nicht installiert"

# The menu entry's command, as a desktop starts it (it has no field codes), with the simulator.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/io.github.vantiro.Vantiro.desktop" |
    head -n 1)
[[ $exec_line == vantiro* ]] || fail "Exec-Zeile: \"$exec_line\""
read -r -a command <<<"$exec_line"
mkdir -p "$root/home/sterne"
# screenshot.sh starts "$VANTIRO_PANEL --simulator --connect" on its Xvfb screen; this one
# starts it inside the root, with the screen's cookie and nothing else of this machine's
# environment. exec keeps the process id the script looks for the windows by.
cat >"$tmp/in-root" <<EOF
#!/bin/sh
cp "\$XAUTHORITY" "$root/tmp/Xauthority"
exec chroot "$root" /usr/bin/env -i HOME=/home/sterne DISPLAY="\$DISPLAY" \\
    XAUTHORITY=/tmp/Xauthority TZ="\$TZ" PATH=/usr/bin:/bin \\
    /bin/sh -c 'cd "\$HOME" && exec "\$@"' sh ${command[*]} "\$@"
EOF
chmod 755 "$tmp/in-root"
# shoot NAME PANEL: the panel's window into $tmp/NAME.png, its properties into NAME.props.
shoot() {
    VANTIRO_PANEL=$2 VANTIRO_SCREENSHOT_PROPS=$tmp/$1.props "$screenshot" "$tmp/$1.png" \
        >"$tmp/shot-$1.log" 2>&1 || { cat "$tmp/shot-$1.log" >&2; return 1; }
}
shoot root "$tmp/in-root" || { fail "das Panel im Wurzelverzeichnis zeigte kein Fenster"; finish; }
# The reference: the same program, from the same package, with this machine's fonts and icons.
dpkg-deb -x "$deb" "$tmp/here"
shoot here "$tmp/here/usr/bin/vantiro" || { fail "das Panel hier zeigte kein Fenster"; finish; }

grep -q 'Icon (' "$tmp/root.props" || fail "das Fenster im Wurzelverzeichnis hat kein Symbol"
grep -q '"vantiro", "Vantiro"' "$tmp/root.props" || fail "Fensterklasse: $(head -n 1 "$tmp/root.props")"

# The fields that change from one second to the next (clocks, the telescope's right ascension,
# azimuth and altitude, the automation's start time) are blacked out, in the panel's fixed
# layout (src/panel/MainUnit): below the menu bar, the form is 486 pixels high.
mask() {
    local height menu
    height=$(identify -format %h "$1")
    menu=$((height - 486))
    local boxes=("8,8 281,89" "296,8 569,89" "650,106 724,121" "650,154 724,169"
        "650,176 724,191" "448,384 601,481")
    local draw=""
    for b in "${boxes[@]}"; do
        read -r a c <<<"$b"
        draw+="rectangle ${a%,*},$((${a#*,} + menu)) ${c%,*},$((${c#*,} + menu)) "
    done
    convert "$1" -fill black -draw "$draw" "$2"
}
mask "$tmp/root.png" "$tmp/root-masked.png"
mask "$tmp/here.png" "$tmp/here-masked.png"
differing=$(compare -metric AE "$tmp/root-masked.png" "$tmp/here-masked.png" "$tmp/diff.png" 2>&1) ||
    true
if [[ $differing != 0 ]]; then
    keep=$build/tests/install/package
    mkdir -p "$keep"
    cp "$tmp/root.png" "$tmp/here.png" "$tmp/diff.png" "$keep/" 2>/dev/null || true
    fonts=$(chroot "$root" dpkg-query -W -f '${db:Status-Status} ${Package}\n' 'fonts-*' |
        awk '$1 == "installed" {printf "%s ", $2}') || true
    fail "das Panel im Wurzelverzeichnis sieht anders aus als hier: $differing Pixel (Bilder:" \
        "$keep/root.png, here.png, diff.png; Schriften dort: $fonts)"
fi
finish

#!/usr/bin/env bash
# deb-test.sh BUILD VERSION: makes the Debian package of BUILD with cpack (as "cpack -G DEB" in
# the build folder does, only into a temporary folder) and checks its control fields and files.
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"
need cpack dpkg-deb dpkg-shlibdeps file

tmp=$(mktemp -d -t vantiro-deb.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    fail "cpack -G DEB"
    finish
fi
deb=$tmp/vantiro_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { ls "$tmp" >&2; fail "${deb##*/} fehlt"; finish; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vantiro ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version) statt $version"
[[ $(field Section) == science ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "kein Maintainer"
[[ $(field Description) == *LX200* ]] || fail "Description ohne LX200"
depends=$(field Depends)
# Qt's German catalogue by name; the libraries found by dpkg-shlibdeps.
for d in qt6-translations-l10n libqt6serialport6 libqt6widgets6 libqt6network6 libc6; do
    [[ $depends == *"$d"* ]] || fail "Depends ohne $d: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
id=io.github.vantiro.Vantiro
for f in usr/bin/vantiro usr/bin/vantiro-sim usr/bin/vantiro-elements usr/bin/vantiro-ephem \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/16x16/apps/$id.png" \
    "usr/share/icons/hicolor/256x256/apps/$id.png" usr/share/man/man1/vantiro.1 \
    usr/share/man/man1/vantiro-sim.1 usr/share/man/man1/vantiro-elements.1 \
    usr/share/man/man1/vantiro-ephem.1 usr/share/doc/vantiro/copyright; do
    grep -qx "./$f" "$tmp/files" || fail "$f fehlt im Paket"
done
if grep -v -e '^\./usr/' -e '^\./$' "$tmp/files" | grep -q .; then
    fail "Dateien außerhalb von /usr: $(grep -v -e '^\./usr/' -e '^\./$' "$tmp/files" | head -3)"
fi
# A package carries no debug information: the programs are stripped.
dpkg-deb -x "$deb" "$tmp/root"
file "$tmp/root/usr/bin/vantiro" | grep -q ", stripped" || fail "usr/bin/vantiro nicht gestrippt"
finish

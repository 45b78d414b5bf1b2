#!/usr/bin/env bash
# deb-test.sh BUILD VERSION: makes the Debian package of BUILD with cpack (as "cpack -G DEB" in
# the build folder does, only into a temporary folder) and checks its control fields and files.
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"
need cpack dpkg-deb dpkg-shlibdeps file readelf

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
# Qt's German catalogue, the layout's font and the icon theme by name; the libraries found by
# dpkg-shlibdeps.
for d in qt6-translations-l10n fonts-liberation2 fonts-dejavu-core hicolor-icon-theme \
    libqt6serialport6 libqt6widgets6 libqt6network6 libc6; do
    [[ $depends == *"$d"* ]] || fail "Depends ohne $d: $depends"
done
[[ $(field Suggests) == *indi-bin* ]] || fail "Suggests ohne indi-bin: $(field Suggests)"

dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
id=io.github.vantiro.Vantiro
wanted=(usr/bin/vantiro usr/bin/vantiro-sim usr/bin/vantiro-elements usr/bin/vantiro-ephem
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg" usr/share/doc/vantiro/copyright
    usr/share/doc/vantiro/changelog.gz usr/share/lintian/overrides/vantiro)
for s in 16 22 24 32 48 64 128 256; do
    wanted+=("usr/share/icons/hicolor/${s}x${s}/apps/$id.png")
done
for p in vantiro vantiro-sim vantiro-elements vantiro-ephem; do
    wanted+=("usr/share/man/man1/$p.1.gz")
done
for f in "${wanted[@]}"; do
    grep -qx "./$f" "$tmp/files" || fail "$f fehlt im Paket"
done
if grep -v -e '^\./usr/' -e '^\./$' "$tmp/files" | grep -q .; then
    fail "Dateien außerhalb von /usr: $(grep -v -e '^\./usr/' -e '^\./$' "$tmp/files" | head -3)"
fi
# Debian's GPL text is in common-licenses: no copy of a licence beside copyright.
grep -qiE '/(LICENSE|COPYING)[^/]*$' "$tmp/files" && fail "Lizenzdatei im Paket: $(grep -iE \
    '/(LICENSE|COPYING)[^/]*$' "$tmp/files")"

dpkg-deb -x "$deb" "$tmp/root"
changelog=$(gzip -dc "$tmp/root/usr/share/doc/vantiro/changelog.gz") || fail "changelog.gz kein gzip"
[[ $changelog == "vantiro ($version) "* ]] || fail "changelog beginnt nicht mit vantiro ($version)"
# The programs: stripped, without build notes, and hardened as Debian's own (stack protector,
# fortified calls, RELRO with BIND_NOW, PIE).
for p in vantiro vantiro-sim vantiro-elements vantiro-ephem; do
    exe=$tmp/root/usr/bin/$p
    file "$exe" | grep -q ", stripped" || fail "usr/bin/$p nicht gestrippt"
    file "$exe" | grep -q "pie executable" || fail "usr/bin/$p kein PIE: $(file -b "$exe")"
    sections=$(LC_ALL=C readelf -SW "$exe")
    grep -qE ' \.comment ' <<<"$sections" && fail "usr/bin/$p hat .comment"
    dynamic=$(LC_ALL=C readelf -dW "$exe")
    grep -q BIND_NOW <<<"$dynamic" || fail "usr/bin/$p ohne BIND_NOW"
    LC_ALL=C readelf -lW "$exe" | grep -q GNU_RELRO || fail "usr/bin/$p ohne RELRO"
    symbols=$(LC_ALL=C readelf --dyn-syms -W "$exe")
    grep -q __stack_chk_fail <<<"$symbols" || fail "usr/bin/$p ohne Stack-Schutz"
    grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "usr/bin/$p ohne _FORTIFY_SOURCE"
done

# What Debian's archive checks, where lintian is installed: no error, no warning (the
# informational tags that stay are overridden in the package, each with its reason).
if command -v lintian >/dev/null; then
    if ! lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1; then
        cat "$tmp/lintian.log" >&2
        fail "lintian"
    fi
    grep -E '^[EW]: ' "$tmp/lintian.log" >&2 && fail "lintian meldet Fehler oder Warnungen"
fi
finish

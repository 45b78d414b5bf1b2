#!/usr/bin/env bash
# install-test.sh BUILD VERSION: installs BUILD into a temporary prefix and checks what lands
# there: the four programs (they run from the prefix), the menu entry, the metainfo, the icons,
# the man pages and the licence, each validated as a desktop would read it.
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"
need cmake desktop-file-validate appstreamcli mandoc groff file

tmp=$(mktemp -d -t vantiro-install.XXXXXX)
panel_pid=""
trap '[[ -n $panel_pid ]] && kill -KILL "$panel_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

id=io.github.vantiro.Vantiro
share=$prefix/share
programs=(vantiro vantiro-sim vantiro-elements vantiro-ephem)
files=("$share/applications/$id.desktop" "$share/metainfo/$id.metainfo.xml"
       "$share/icons/hicolor/scalable/apps/$id.svg"
       "$share/doc/vantiro/copyright" "$share/doc/vantiro/changelog.gz")
sizes=(16 22 24 32 48 64 128 256)
for p in "${programs[@]}"; do
    [[ -x $prefix/bin/$p ]] || fail "bin/$p fehlt"
    files+=("$share/man/man1/$p.1.gz")
done
for f in "${files[@]}"; do
    [[ -s $f ]] || fail "${f#"$prefix"/} fehlt"
done
for s in "${sizes[@]}"; do
    png=$share/icons/hicolor/${s}x${s}/apps/$id.png
    if [[ ! -f $png ]]; then
        fail "${png#"$prefix"/} fehlt"
    elif ! file "$png" | grep -q "PNG image data, $s x $s,"; then
        fail "${png#"$prefix"/} ist kein PNG von $s x $s: $(file -b "$png")"
    fi
done

desktop-file-validate "$share/applications/$id.desktop" >"$tmp/desktop.log" 2>&1 || {
    cat "$tmp/desktop.log" >&2
    fail "desktop-file-validate"
}
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "Icon= ist nicht $id"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 || {
    cat "$tmp/as.log" >&2
    fail "appstreamcli validate"
}
# The metainfo together with what it names: the launchable's desktop entry, the icon.
appstreamcli validate-tree --no-net "$prefix" >"$tmp/tree.log" 2>&1 || {
    cat "$tmp/tree.log" >&2
    fail "appstreamcli validate-tree"
}
# The catalogue a software centre reads, composed as a distribution does: it must call the German
# program complete in German, not untranslated.
if [[ ! -x /usr/libexec/appstreamcli-compose ]]; then
    fail "appstreamcli compose fehlt (appstream-compose; scripts/install-deps.sh test installiert es)"
elif ! appstreamcli compose --no-net --prefix=/ --result-root="$tmp/catalog" --origin=vantiro \
    "$prefix" >"$tmp/compose.log" 2>&1; then
    cat "$tmp/compose.log" >&2
    fail "appstreamcli compose"
elif ! gzip -dc "$tmp/catalog/share/swcatalog/xml/vantiro.xml.gz" |
    grep -q '<lang percentage="100">de</lang>'; then
    fail "der Katalog nennt Deutsch nicht vollständig: $(gzip -dc \
        "$tmp/catalog/share/swcatalog/xml/vantiro.xml.gz" | grep '<lang')"
fi
for p in "${programs[@]}"; do
    page=$tmp/$p.1
    gzip -dc "$share/man/man1/$p.1.gz" >"$page" || fail "$p.1.gz ist kein gzip"
    lint=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc -T lint $p.1: $lint"
    warnings=$(groff -k -ww -z -man -t "$page" 2>&1) || true
    [[ -z $warnings ]] || fail "groff $p.1: $warnings"
    grep -q "@PROJECT_VERSION@" "$page" && fail "$p.1 nennt keine Version"
    grep -q "Vantiro $version" "$page" || fail "$p.1 nennt nicht Vantiro $version"
    # German pages: German headings, and no hyphenation by groff's English patterns.
    [[ $(grep -m1 '^\.SH' "$page") == ".SH BEZEICHNUNG" ]] ||
        fail "$p.1 beginnt nicht mit BEZEICHNUNG: $(grep -m1 '^\.SH' "$page")"
    narrow() { groff -k -man -Tutf8 -rLL=40n "$@" "$page" 2>/dev/null; }
    [[ $(narrow) == "$(narrow -rHY=0)" ]] || fail "$p.1 trennt Wörter nach englischen Mustern"
    grep -q 'ORDNER' "$page" && fail "$p.1 schreibt ORDNER statt DIR"
done

# Each program from the prefix names itself and the project's version.
for p in "${programs[@]}"; do
    exe=$prefix/bin/$p
    out=$(cd "$tmp" && QT_QPA_PLATFORM=offscreen HOME=$tmp "$exe" --version 2>/dev/null) ||
        fail "$p --version: Exit-Status $?"
    [[ $out == "$p $version" ]] || fail "$p --version: \"$out\" statt \"$p $version\""
done

# The installed panel starts in an empty home, runs with its simulator connected, and closes on
# SIGTERM as by its close box: the settings are written into its working directory.
home=$tmp/home
mkdir -p "$home"
(cd "$home" && HOME=$home XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home/.local/share \
    QT_QPA_PLATFORM=offscreen exec "$prefix/bin/vantiro" --simulator --connect \
    >"$tmp/panel.log" 2>&1) &
panel_pid=$!
sleep 3
if ! kill -0 "$panel_pid" 2>/dev/null; then
    cat "$tmp/panel.log" >&2
    fail "das installierte Panel lief keine 3 s"
    panel_pid=""
else
    kill -TERM "$panel_pid"
    status=0
    for _ in $(seq 100); do
        kill -0 "$panel_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$panel_pid" || status=$?
    panel_pid=""
    ((status == 0)) || { cat "$tmp/panel.log" >&2; fail "Panel endete auf SIGTERM mit $status"; }
    [[ $(stat -c %s "$home/Vantiro.ini" 2>/dev/null) == 168 ]] ||
        fail "das Panel schrieb beim Schließen kein Vantiro.ini (168 Bytes) ins Arbeitsverzeichnis"
fi
finish

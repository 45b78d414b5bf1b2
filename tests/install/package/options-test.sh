#!/usr/bin/env bash
# options-test.sh PANEL VERSION: the panel's command line without a display (ssh, a script):
# every mistake gives its message and status 2, --help and --version answer, and correct
# options give one line saying that a graphical session is missing, status 1, not Qt's abort.
# shellcheck disable=SC1111 # the German quotes are the messages' own
set -euo pipefail
panel=$1 version=$2
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"

tmp=$(mktemp -d -t vantiro-options.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
no_session="vantiro: das Panel braucht eine grafische Sitzung: DISPLAY ist nicht gesetzt"
# Each case: status | the whole of standard error (or "-" for any) | arguments, one a line.
cases=(
    "2|vantiro: unbekannte Option: --bogus|--bogus"
    "2|vantiro: unbekannte Option: -V|-V"
    "2|vantiro: Option --port braucht einen Wert (--port NAME)|--port"
    "2|vantiro: unbekannte Option: --bogus|-platform offscreen -style fusion --bogus"
    "2|vantiro: ungültiger Wert für --dir: „$tmp/nichts“ (kein vorhandener Ordner)|--dir $tmp/nichts"
    "2|vantiro: --dir und --user-dir schließen sich aus|--dir $tmp --user-dir"
    "2|vantiro: unerwartetes Argument: /dev/ttyUSB0|/dev/ttyUSB0"
    "1|$no_session|"
    "1|$no_session|--simulator --connect --dir $tmp -reverse"
    "1|vantiro: das Panel braucht eine grafische Sitzung: keine Verbindung zur Anzeige „:9876“|-display :9876"
    "0|-|--help"
    "0|-|--bogus --version"
)
for c in "${cases[@]}"; do
    IFS='|' read -r want_status want_err line <<<"$c"
    read -r -a args <<<"$line"
    status=0
    (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        HOME="$tmp" "$panel" "${args[@]}" >"$tmp/out" 2>"$tmp/err") || status=$?
    if ((status != want_status)); then
        fail "vantiro $line: Exit-Status $status statt $want_status: $(head -c 300 "$tmp/err")"
        continue
    fi
    if [[ $want_err != - ]]; then
        err=$(<"$tmp/err")
        # A usage error's second line points to --help.
        ((want_status == 2)) && want_err+=$'\n'"„vantiro --help“ zeigt die Optionen."
        [[ $err == "$want_err" ]] || fail "vantiro $line: Fehlerausgabe \"$err\" statt \"$want_err\""
    fi
done
# A platform whose plugin is not installed is named as such, not as a display out of reach.
err=$(cd "$tmp" && env -u DISPLAY WAYLAND_DISPLAY=wayland-0 HOME="$tmp" "$panel" \
    -platform vantiro-nirgends 2>&1 >/dev/null) && fail "-platform vantiro-nirgends: gestartet"
[[ $err == "vantiro: Qts Plattform-Plugin „vantiro-nirgends“ ist nicht installiert; vorhanden: "* ]] ||
    fail "-platform vantiro-nirgends: \"$err\""
out=$(cd "$tmp" && env -u DISPLAY -u QT_QPA_PLATFORM "$panel" --version)
[[ $out == "vantiro $version" ]] || fail "vantiro --version: \"$out\""
out=$(cd "$tmp" && env -u DISPLAY -u QT_QPA_PLATFORM "$panel" --help)
[[ $out == "Aufruf: vantiro "* ]] || fail "vantiro --help: \"${out:0:80}\""
finish

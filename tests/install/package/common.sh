# shellcheck shell=bash
# Shared by the installation tests: failures are counted, each is said on one line.
failures=0
fail() {
    echo "FEHLER: $*" >&2
    failures=$((failures + 1))
}
need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FEHLER: $tool fehlt (scripts/install-deps.sh test installiert es)" >&2
            exit 1
        fi
    done
}
finish() {
    if ((failures > 0)); then
        echo "$failures Fehler" >&2
        exit 1
    fi
    echo "ok"
}

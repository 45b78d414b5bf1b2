#!/usr/bin/env bash
# deps-test.sh SCRIPT: scripts/install-deps.sh on a system without sudo, every package missing
# (stand-ins for dpkg-query and apt-get on a PATH of their own): root runs apt-get itself,
# another user is told the command to run as root and gets status 1, nothing installed.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"

tmp=$(mktemp -d -t vantiro-deps.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
chmod 0755 "$tmp"
mkdir "$tmp/bin"
for tool in bash env id grep cat; do
    ln -s "$(command -v "$tool")" "$tmp/bin/$tool"
done
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$tmp/bin/dpkg-query"
printf '#!%s\necho "$*" >>%s/apt.log\n' "$(command -v bash)" "$tmp" >"$tmp/bin/apt-get"
chmod 0755 "$tmp/bin/dpkg-query" "$tmp/bin/apt-get"
touch "$tmp/apt.log"
chmod 0666 "$tmp/apt.log"
# A copy the other user can read: the checkout may lie in a folder only its owner enters.
script=$tmp/install-deps.sh
cp "$1" "$script"
chmod 0755 "$script"

run() { env -i PATH="$tmp/bin" "$@" bash "$script" run >"$tmp/out" 2>"$tmp/err"; }

if [[ $(id -u) -eq 0 ]]; then
    run || fail "als root: Exit-Status $? ($(<"$tmp/err"))"
    grep -q -- "install -y --no-install-recommends build-essential" "$tmp/apt.log" ||
        fail "als root: apt-get nicht aufgerufen: $(<"$tmp/apt.log")"
    : >"$tmp/apt.log"
    status=0
    run "$(command -v setpriv)" --reuid=65534 --regid=65534 --clear-groups || status=$?
    ((status == 1)) || fail "ohne sudo: Exit-Status $status statt 1"
    [[ ! -s $tmp/apt.log ]] || fail "ohne sudo: apt-get aufgerufen"
    grep -q "Als root ausführen" "$tmp/err" || fail "ohne sudo: \"$(<"$tmp/err")\""
    grep -q "^  apt-get update && apt-get install -y --no-install-recommends build-essential" \
        "$tmp/err" || fail "ohne sudo: kein Befehl für root: \"$(<"$tmp/err")\""
else
    echo "ohne root nur der Fall ohne sudo"
    status=0
    run || status=$?
    ((status == 1)) || fail "ohne sudo: Exit-Status $status statt 1"
    grep -q "Als root ausführen" "$tmp/err" || fail "ohne sudo: \"$(<"$tmp/err")\""
fi
finish

#!/usr/bin/env bash
# Builds the package twice from the source tree, as the README's packaging lines do, in two
# copies at different paths, under umask 022 and 002, in other time zones and locales and at
# other times, and checks that the two packages are the same bit for bit.
set -euo pipefail
cmake=$1
cpack=$2
source=$(cd "$3" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files a clone has, with what is changed in the working tree but not yet committed.
copy() {
    mkdir -p "$1"
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        tar -C "$source" --null -T - -cf - | tar -C "$1" -xf -
}

# The README's lines, in a copy at $1, with the umask, time zone and locale given after it.
package() {
    local tree=$1 mask=$2
    shift 2
    copy "$tree"
    # A subshell for the umask and the folder; its steps are chained, since a subshell tested
    # with || does not stop at its first failure.
    (
        umask "$mask" && cd "$tree" &&
            env -u SOURCE_DATE_EPOCH "$@" "$cmake" -S . -B build &&
            env -u SOURCE_DATE_EPOCH "$@" "$cmake" --build build --target wealthsim -j "$(nproc)" &&
            env -u SOURCE_DATE_EPOCH "$@" "$cpack" --config build/CPackConfig.cmake
    ) >"$tree.log" 2>&1 || { tail -n 20 "$tree.log" >&2; fail "the package could not be made in $tree"; }
    local made=("$tree"/build/packages/wealthsim_*.deb)
    [ ${#made[@]} -eq 1 ] && [ -f "${made[0]}" ] || fail "no single package in $tree/build/packages"
    cp "${made[0]}" "$tree.deb"
}

package "$work/first" 022 TZ=UTC LANG=C.UTF-8
package "$work/a second clone/wealthsim" 002 TZ=JST-9 LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
first=$work/first.deb
second="$work/a second clone/wealthsim.deb"

# Every member of the ar archive and of its two tar archives, with modes, owners and times.
members() {
    ar tv "$1"
    dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
    dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
}

if ! cmp "$first" "$second"; then
    diff <(members "$first") <(members "$second") >&2 || true
    for deb in "$first" "$second"; do
        dpkg-deb -R "$deb" "$deb.tree"
    done
    diff -r "$first.tree" "$second.tree" >&2 || true
    fail "two builds of the same sources give different packages"
fi
echo "PASS: two builds, at two paths under two umasks, give the same $(basename "$(ls "$work"/first/build/packages/*.deb)")"

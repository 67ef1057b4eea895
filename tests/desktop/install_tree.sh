#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a desktop needs of it: exactly the
# program, its menu entry, its icons, its manual page, its metainfo, its copyright and changelog;
# an entry that validates and whose Exec and Icon resolve inside the prefix; icons at every size;
# a program whose libraries all resolve outside the build.
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd)
readonly sizes=(16 24 32 48 64 128 256)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/wealthsim share/applications/wealthsim.desktop
          share/icons/hicolor/scalable/apps/wealthsim.svg share/man/man1/wealthsim.1.gz
          share/metainfo/invalid.wealthsim.wealthsim.metainfo.xml
          share/doc/wealthsim/copyright share/doc/wealthsim/changelog.gz)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/wealthsim.png")
done
unexpected=$(comm -3 <(printf '%s\n' "${expected[@]}" | sort) \
                     <(cd "$prefix" && find . -type f -printf '%P\n' | sort))
[ -z "$unexpected" ] || fail "installed files differ (left: missing, right: extra):"$'\n'"$unexpected"

entry=$prefix/share/applications/wealthsim.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
key() { sed -n "s/^$1=//p" "$entry"; }
program=$prefix/bin/$(key Exec)
[ -x "$program" ] || fail "Exec=$(key Exec) is not a program in bin"
icon=$(key Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"

# A PNG starts with its signature, then the IHDR chunk with width and height as 32-bit big-endian.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print $1 * 2^24 + $2 * 2^16 + $3 * 2^8 + $4 "x" $5 * 2^24 + $6 * 2^16 + $7 * 2^8 + $8 }'
}
for size in "${sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no $size-pixel icon $icon"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
    [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png") pixels"
done

libraries=$(ldd "$program")
! grep -q 'not found' <<<"$libraries" || fail "unresolved libraries:"$'\n'"$libraries"
! grep -qF "$build" <<<"$libraries" || fail "the installed program loads from the build:"$'\n'"$libraries"
echo "PASS: ${#expected[@]} files installed, the entry validates, the icons have their sizes"

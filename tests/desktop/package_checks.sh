#!/usr/bin/env bash
# Makes the Debian package from a build and checks it as Debian would take it: lintian finds
# nothing at all, information, pedantic and experimental tags included (missing hardening such
# as bind-now or fortified calls is only information); the AppStream metainfo validates, but for
# the warning that it names no homepage; the latest entries of the changelog and of the
# metainfo's releases are the package's version.
set -euo pipefail
cpack=$1
build=$(cd "$2" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
packages=("$work"/wealthsim_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single package in $work"
package=${packages[0]}

lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental "$package" ||
    fail "lintian has tags for the package"

tree=$work/tree
dpkg-deb -x "$package" "$tree"
metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
# The project has no web address, so AppStream 1.0 warns that there is no homepage and fails the
# validation for that; that warning alone may stand, and nothing else.
if ! appstreamcli validate --pedantic --no-net "${metainfo[@]}" >"$work/appstream.log" 2>&1; then
    cat "$work/appstream.log"
    problems=$(grep -E '^[EW]: ' "$work/appstream.log" | grep -vxE 'W: [^:]+:~: url-homepage-missing' || true)
    [ -z "$problems" ] && grep -qE '^W: .*url-homepage-missing' "$work/appstream.log" ||
        fail "the metainfo does not validate"
fi

version=$(dpkg-deb -f "$package" Version)
zcat "$tree/usr/share/doc/wealthsim/changelog.gz" >"$work/changelog"
changelog=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "the changelog's latest entry is $changelog, the package $version"
release=$(grep -o -m1 '<release version="[^"]*"' "${metainfo[@]}" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's latest release is $release, the package $version"
echo "PASS: lintian finds nothing in $(basename "$package"), its metainfo validates"

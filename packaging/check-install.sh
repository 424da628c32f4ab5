#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop sees of it:
# the program, the launcher, the icon and the AppStream metainfo, each where
# it belongs, each passing its own validator without remarks, and beside them
# the copyright file, the changelog and the manual pages.
#   check-install.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=${1:?cmake}
build=${2:?build directory}
version=${3:?project version}
id=org.example.Dyktabell

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/root" "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" \
    || { cat "$tmp/install.log"; fail "cmake --install"; }
root="$tmp/root/usr"

files=(bin/dyktabell
       "share/applications/$id.desktop"
       "share/icons/hicolor/scalable/apps/$id.svg"
       "share/metainfo/$id.metainfo.xml"
       share/doc/dyktabell/copyright
       share/doc/dyktabell/changelog.gz
       share/man/man1/dyktabell.1.gz
       share/man/sv/man1/dyktabell.1.gz)
for f in "${files[@]}"; do
    [ -s "$root/$f" ] || fail "not installed: usr/$f"
done
[ -x "$root/bin/dyktabell" ] || fail "usr/bin/dyktabell is not executable"
# Nothing but those: no static libraries, headers or test programs.
extra=$(cd "$tmp/root" && find . ! -type d | sed 's|^\./usr/||' | sort | grep -vxF "${files[@]/#/-e}" || true)
[ -z "$extra" ] || fail "unexpected files installed:"$'\n'"$extra"

desktop="$root/share/applications/$id.desktop"
metainfo="$root/share/metainfo/$id.metainfo.xml"

# Hints count too: a launcher listed twice in the menu is a fault.
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
# The tree as a whole: the launchable must name an installed launcher.
appstreamcli validate-tree --no-net --strict "$tmp/root" || fail "appstreamcli validate-tree"

# The launcher starts the installed program and shows the installed icon;
# the metainfo's newest release is the version being built.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = dyktabell ] || fail "Exec=$(key Exec), expected dyktabell"
[ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon), expected $id"
grep -q "<svg" "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is not an SVG"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "newest release in the metainfo is '$release', the project is $version"
echo "install tree OK"

#!/usr/bin/env bash
# Builds the .deb with CPack, checks its control fields and contents, runs
# lintian on it, unpacks it into a clean root, reads its changelog and manual
# pages there and starts the unpacked program on a virtual X display until
# its first window is up.
#   check-deb.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=${1:?cpack}
build=${2:?build directory}
version=${3:?project version}
id=org.example.Dyktabell
title="Dyktabell VELKOR (första dyket)"
here="$(cd "$(dirname "$0")" && pwd)"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- build ----------------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log"; fail "cpack -G DEB"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

# --- control fields -----------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dyktabell ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project is $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"

depends=$(field Depends)
echo "Depends: $depends"
# One alternative per line: "name" or "name (op version)"; "a | b" are alternatives.
entries=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//' | grep -v '^$')
names=$(tr '|' '\n' <<<"$entries" | sed 's/^ *//; s/[ (].*//' | sort -u)

# What the program needs at run time, the libraries and what Qt only loads
# later: the platform plugin, the fonts the forms name, Swedish Qt texts.
for pkg in libqt6widgets6 libqt6svg6 libcups2 \
           qt6-qpa-plugins fonts-liberation fonts-comic-neue qt6-translations-l10n; do
    grep -qxF "$pkg" <<<"$names" || fail "Depends lacks $pkg"
done
# The program prints through its own PDF and CUPS, not Qt's print support.
if grep -qxF libqt6printsupport6 <<<"$names"; then fail "Depends names libqt6printsupport6, which nothing uses"; fi
# Nothing needed only to build.
if grep -E -- '-dev$|^(cmake|g\+\+|make|pkg-config)$' <<<"$names"; then fail "Depends names build-only packages"; fi

# Every dependency is satisfied by this machine's packages, as dpkg -i would demand.
satisfied() {   # one alternative: "name" or "name (op version)"
    local name op ver have
    name=$(sed 's/[ (].*//' <<<"$1")
    have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || return 1
    [[ $have == "install ok installed "* ]] || return 1
    [[ $1 =~ \(([<>=]+)\ *([^\)]+)\) ]] || return 0
    op=${BASH_REMATCH[1]} ver=${BASH_REMATCH[2]}
    case $op in '>=') op=ge ;; '<=') op=le ;; '=') op=eq ;; '>>') op=gt ;; '<<') op=lt ;; *) return 1 ;; esac
    dpkg --compare-versions "${have##* }" "$op" "$ver"
}
while IFS= read -r entry; do
    ok=
    IFS='|' read -ra alts <<<"$entry"
    for alt in "${alts[@]}"; do satisfied "$(sed 's/^ *//; s/ *$//' <<<"$alt")" && { ok=1; break; }; done
    [ -n "$ok" ] || fail "dependency not satisfied on this machine: $entry"
done <<<"$entries"

# --- contents -----------------------------------------------------------------
expected=$(printf '%s\n' ./usr/bin/dyktabell \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    ./usr/share/doc/dyktabell/copyright \
    ./usr/share/doc/dyktabell/changelog.gz \
    ./usr/share/man/man1/dyktabell.1.gz \
    ./usr/share/man/sv/man1/dyktabell.1.gz | sort)
listing=$(dpkg-deb -c "$deb")
files=$(grep -v '^d' <<<"$listing" | awk '{print $NF}' | sort)
[ "$files" = "$expected" ] || fail "files in the package:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/dyktabell$' <<<"$listing" \
    || fail "usr/bin/dyktabell is not an executable owned by root"

# --- Debian's own checker ------------------------------------------------------
# Errors and warnings fail; informational and pedantic tags are shown. A tag
# that does not apply may only be overridden with a comment saying why.
lintian --fail-on error,warning --display-info --pedantic "$deb" 2>"$tmp/lintian.err" >"$tmp/lintian.out" \
    || { cat "$tmp/lintian.out" "$tmp/lintian.err"; fail "lintian"; }
cat "$tmp/lintian.out"
if grep -E '^[EW]: ' "$tmp/lintian.out"; then fail "lintian reports errors or warnings"; fi

# --- unpack and start -------------------------------------------------------
root="$tmp/root"
dpkg -x "$deb" "$root"

# The changelog is that of this version; man finds the page in English and,
# in a Swedish locale (made here, the machine may have none), in Swedish.
changelog_version=$(dpkg-parsechangelog -l "$root/usr/share/doc/dyktabell/changelog.gz" -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog is of version $changelog_version, the project is $version"
mkdir "$tmp/locale"
localedef -i sv_SE -f UTF-8 "$tmp/locale/sv_SE.UTF-8" || fail "localedef sv_SE.UTF-8"
for lang_heading in C.UTF-8:NAME sv_SE.UTF-8:NAMN; do
    lang=${lang_heading%%:*} heading=${lang_heading#*:}
    page=$(env -i PATH=/usr/bin:/bin MANPATH="$root/usr/share/man" LOCPATH="$tmp/locale" LANG="$lang" \
        man dyktabell 2>&1) || fail "LANG=$lang man dyktabell: $page"
    grep -qx "$heading" <<<"$page" || fail "LANG=$lang man dyktabell shows no page with $heading:"$'\n'"$page"
done
app="$root/usr/bin/dyktabell"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")

mkdir -p "$tmp/home" && mkdir -m 700 "$tmp/xdg"
# A user's plain environment: no offscreen platform, no plugin or library
# paths of the build, and a print server that does not exist, so the start
# can never reach a real printer.
status=0
timeout -k 5 90 env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/xdg" \
    CUPS_SERVER="$tmp/no-cups.sock" \
    "$here/../scripts/on-xvfb.sh" \
    "$here/../scripts/first-window.sh" "$title" 30 "$tmp/app.log" "$app" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- program output:"; cat "$tmp/app.log" 2>/dev/null || true
    fail "the unpacked program did not show its first window (status $status)"
fi
cat "$tmp/app.log.window"
# The launcher's StartupWMClass must match the window, or docks show a stray icon.
grep -qF "(\"$wmclass\" " "$tmp/app.log.window" || fail "window class is not StartupWMClass=$wmclass"
echo ".deb OK"

#!/usr/bin/env bash
# The Debian package as a packager and a user meet it: built by CPack from a Release build, its
# control data and files inspected, the desktop entry, metainfo and man page validated, then (as
# root, when no vorlix package is installed already) installed with dpkg, the installed program
# started under Xvfb and left by File > Exit, the waiter's capability checked, and the package
# removed again without a trace.
# Usage: tests/package/check_package.sh <build folder>   (configured with -DCMAKE_INSTALL_PREFIX=/usr)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --build "$build" --target package >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb=$build/vorlix_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Control data: what the program opens at run time is named beside what dpkg-shlibdeps found.
dpkg-deb -I "$deb" >/dev/null || fail "dpkg-deb cannot read $deb"
depends=$(dpkg-deb -f "$deb" Depends)
needed=(fonts-liberation2 fonts-dejavu-core xdg-utils libc6 libx11-6)
for soname in libSDL2-2.0.so.0 libfontconfig.so.1 libical.so.3 libdbus-1.so.3; do
  needed+=("$(dpkg-query -S "*/$soname" | head -1 | cut -d: -f1)")
done
for p in "${needed[@]}"; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
dpkg-deb -e "$deb" "$work/control"
grep -q 'setcap cap_wake_alarm+ep "$waiter"' "$work/control/postinst" || fail "postinst sets no capability"
grep -q '^waiter=/usr/libexec/vorlix/vorlix-waiter$' "$work/control/postinst" || fail "postinst's waiter"
[ -x "$work/control/postinst" ] || fail "postinst not executable"
ls "$work/control" | grep -Eqv '^(control|md5sums|postinst|conffiles)$' && fail "other maintainer scripts: $(ls "$work/control")"

# The files in their Debian places, and nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./#/#' | sort >"$work/files"
id=$(sed -n 's/^set(VORLIX_APP_ID \(.*\))$/\1/p' "$here/../../CMakeLists.txt")
{
  printf '%s\n' /usr/bin/vorlix /usr/libexec/vorlix/vorlix-waiter \
    /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
    /etc/xdg/autostart/$id.Waiter.desktop \
    /usr/share/man/man1/vorlix.1.gz /usr/share/doc/vorlix/copyright /usr/share/doc/vorlix/changelog.gz \
    /usr/share/doc/vorlix/vorlix.htm \
    /usr/share/icons/hicolor/scalable/apps/vorlix.svg
  for size in 16 24 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/vorlix.png"; done
  for wav in "$here"/../../data/*.wav; do echo "/usr/share/vorlix/$(basename "$wav")"; done
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected list"

# Desktop entry, metainfo, man page and icons as the tools of a desktop read them.
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "desktop entry"
# The waiter's start at login, kept as the admin left it across upgrades.
autostart=$work/root/etc/xdg/autostart/$id.Waiter.desktop
desktop-file-validate "$autostart" || fail "autostart entry"
grep -qx 'Exec=/usr/libexec/vorlix/vorlix-waiter --login' "$autostart" || fail "autostart Exec: $(cat "$autostart")"
[ "$(cat "$work/control/conffiles")" = "/etc/xdg/autostart/$id.Waiter.desktop" ] || fail "conffiles"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo version"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/vorlix.1.gz" 2>&1 >"$work/man.txt")
[ -z "$warnings" ] || fail "man page: $warnings"
grep -q "vorlix $version" "$work/man.txt" || fail "man page version"
for s in --help --version VORLIX_SCREEN VORLIX_ZOOM VORLIX_HOST registry.reg "EXIT STATUS"; do
  grep -q -- "$s" "$work/man.txt" || fail "man page lacks $s"
done
for size in 16 24 32 48 64 128 256; do
  file -b "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/vorlix.png" |
    grep -q "PNG image data, $size x $size" || fail "icon $size"
done
rsvg-convert "$work/root/usr/share/icons/hicolor/scalable/apps/vorlix.svg" -o "$work/icon.png" || fail "svg icon"
grep -q "Expat" "$work/root/usr/share/doc/vorlix/copyright" || fail "copyright"
# Debian's own package checker, where it is installed (it is not needed otherwise).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { grep -v 'root privileges' "$work/lintian.log" >&2; fail "lintian"; }
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "package: not root, installing the package skipped"
  exit 0
fi
if dpkg-query -W -f='${Status}' vorlix 2>/dev/null | grep -q "ok installed"; then
  echo "package: a vorlix package is installed on this machine already; installing skipped"
  exit 0
fi

# dpkg with its arguments, waiting up to a minute while another apt or dpkg holds the lock.
run_dpkg() {
  for _ in $(seq 30); do
    dpkg "$@" >"$work/dpkg.log" 2>&1 && return 0
    grep -q "lock" "$work/dpkg.log" || break
    sleep 2
  done
  cat "$work/dpkg.log" >&2
  return 1
}

# Installed: the program and its pieces in place, the capability given, the man page found.
trap 'run_dpkg --purge vorlix || true; rm -rf "$work"' EXIT
run_dpkg -i "$deb" || fail "dpkg -i"
getcap /usr/libexec/vorlix/vorlix-waiter | grep -q cap_wake_alarm || fail "no CAP_WAKE_ALARM on the waiter"
[ "$(man -w vorlix)" = /usr/share/man/man1/vorlix.1.gz ] || fail "man vorlix finds $(man -w vorlix)"
# Desktops that start XDG autostart entries through systemd take the waiter's entry too (the
# generator passes over entries it cannot serve, such as those with GNOME start-up phases).
generator=/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator
if [ -x "$generator" ]; then
  mkdir "$work/units"
  XDG_CONFIG_DIRS=/etc/xdg XDG_CONFIG_HOME=$work/no-config "$generator" "$work/units" "$work/units" "$work/units"
  grep -qx 'ExecStart=:/usr/libexec/vorlix/vorlix-waiter --login' "$work/units/app-$id.Waiter@autostart.service" ||
    fail "no user unit from the autostart entry: $(ls "$work/units")"
fi
[ "$(/usr/bin/vorlix --version)" = "vorlix $version" ] || fail "--version: $(/usr/bin/vorlix --version)"
VORLIX_BIN=/usr/bin/vorlix xvfb-run -a -s "-screen 0 800x800x24" bash "$here/installed_program.sh" ||
  fail "the installed program"

run_dpkg --purge vorlix || fail "dpkg --purge"
dpkg-query -W -f='${Status}' vorlix 2>/dev/null | grep -q "installed" && fail "still installed"
while read -r f; do [ -e "$f" ] && fail "$f left behind"; done <"$work/expected"
for d in /usr/libexec/vorlix /usr/share/vorlix /usr/share/doc/vorlix; do
  [ -e "$d" ] && fail "$d left behind"
done
echo "package: ok ($deb)"

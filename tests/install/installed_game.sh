#!/usr/bin/env bash
# Checks the desktop install of a build folder, as a player's machine gets it.
#
#   installed_game.sh prefix   BUILD VERSION APP_ID SIZES...
#       installs into a temporary DESTDIR, runs the installed game headless for
#       a few frames (and again after moving the prefix), checks what it
#       finds, its --help and --version, and that no path of the build is in it
#   installed_game.sh validate BUILD VERSION APP_ID
#       desktop-file-validate and appstreamcli on the installed files
#   installed_game.sh package  BUILD VERSION APP_ID
#       builds the Debian package with CPack and checks its fields and contents
#
# Exits 77 (skipped) when a validator is missing, except under CI.
set -euo pipefail
mode=$1 build=$2 version=$3 app_id=$4
shift 4
sizes=("$@")

tmp=$(realpath "$(mktemp -d)")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null && return 0
  [ -n "${CI:-}" ] && fail "$1 is missing (scripts/install-deps.sh installs $2)"
  echo "SKIP: $1 is missing (scripts/install-deps.sh installs $2)"
  exit 77
}
install_to() {  # DESTDIR
  DESTDIR="$1" cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log"; fail "cmake --install failed"; }
}
# The game headless for a few frames: the dummy video driver is a real window
# for SDL, drawn by the software renderer.
run_game() {  # PROGRAM DATA
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 "$1" --data "$2" \
    --quit-after-frames 8 >"$tmp/run.out" 2>&1 ||
    { cat "$tmp/run.out"; fail "$1 did not run 8 frames and exit 0"; }
}
# IHDR width and height of a PNG.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 1
  local w h
  w=$(od -An -j16 -N4 -tu1 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -j20 -N4 -tu1 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  echo "${w}x${h}"
}

case "$mode" in
prefix)
  install_to "$tmp/stage"
  usr="$tmp/stage/usr"
  for f in bin/hellhand "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/hellhand/fonts/DejaVuSans.ttf share/hellhand/fonts/DejaVuSans-Bold.ttf \
    share/hellhand/fonts/DejaVuSerif-Bold.ttf; do
    [ -f "$usr/$f" ] || fail "the install has no $f"
  done
  for s in "${sizes[@]}"; do
    icon="$usr/share/icons/hicolor/${s}x${s}/apps/hellhand.png"
    [ -f "$icon" ] || fail "no ${s}x${s} icon"
    [ "$(png_size "$icon")" = "${s}x${s}" ] || fail "$icon is not a ${s}x${s} PNG"
  done
  grep -qx "Exec=/usr/bin/hellhand" "$usr/share/applications/$app_id.desktop" ||
    fail "the menu entry does not start /usr/bin/hellhand"

  # The options.
  [ "$("$usr/bin/hellhand" --version)" = "Hellhand $version" ] || fail "--version does not say Hellhand $version"
  help=$("$usr/bin/hellhand" --help)
  for o in --scene --size --fullscreen --data --database-url --renderer --quit-after-frames --help --version; do
    grep -qE "^  (-[a-zA-Z], )?$o( |$)" <<<"$help" || fail "--help has no line for $o"
  done
  for bad in "--frobnicate" "--size 12" "--size 0x5" "--renderer metal" "--quit-after-frames -1" "--data" "--fullscreen=yes"; do
    set +e
    # shellcheck disable=SC2086 # each case is split into its words
    "$usr/bin/hellhand" $bad >"$tmp/bad.out" 2>&1
    status=$?
    set -e
    [ $status -eq 2 ] || fail "hellhand $bad exited $status, not 2"
    grep -q "^hellhand: " "$tmp/bad.out" && grep -q -- "--help" "$tmp/bad.out" ||
      fail "hellhand $bad does not say what is wrong and where help is: $(cat "$tmp/bad.out")"
  done

  # Runs, with the fonts of its own prefix, and saves in its data folder.
  run_game "$usr/bin/hellhand" "$tmp/data"
  grep -qF "font: DejaVu Sans from $usr/bin/../share/hellhand/fonts/" "$tmp/data/hellhand.log" ||
    { cat "$tmp/data/hellhand.log"; fail "the installed game did not draw with its own fonts"; }
  [ -s "$tmp/data/prefs.db" ] || fail "the installed game kept no preferences store"
  if grep " ERROR " "$tmp/data/hellhand.log"; then fail "the installed game logged errors"; fi

  # The prefix moved elsewhere still finds its fonts.
  mv "$usr" "$tmp/moved"
  run_game "$tmp/moved/bin/hellhand" "$tmp/data2"
  grep -qF "font: DejaVu Sans from $tmp/moved/bin/../share/hellhand/fonts/" "$tmp/data2/hellhand.log" ||
    { cat "$tmp/data2/hellhand.log"; fail "a moved prefix did not find its fonts"; }

  # Nothing in the program points into the build folder (debug sections aside).
  strip -o "$tmp/hellhand.stripped" "$tmp/moved/bin/hellhand"
  if grep -qF "$(realpath "$build")" "$tmp/hellhand.stripped"; then
    fail "the installed program holds a path of the build folder: $(strings "$tmp/hellhand.stripped" | grep -F "$(realpath "$build")" | head -3)"
  fi
  echo "installed prefix: runs, finds its fonts when moved, --help and --version answer"
  ;;
validate)
  need desktop-file-validate desktop-file-utils
  need appstreamcli appstream
  install_to "$tmp/stage"
  usr="$tmp/stage/usr"
  desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  # The metainfo, the menu entry and the icons together, as a software centre reads them.
  appstreamcli validate-tree --no-net "$tmp/stage" || fail "appstreamcli validate-tree"
  grep -qF "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not list version $version"
  ;;
package)
  need dpkg-deb dpkg
  need dpkg-shlibdeps dpkg-dev
  (cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
  deb=$(ls "$tmp"/out/hellhand_"$version"_*.deb 2>/dev/null | head -1)
  [ -n "$deb" ] || { cat "$tmp/cpack.log"; fail "no hellhand_${version}_*.deb"; }
  [ "$(dpkg-deb -f "$deb" Package)" = hellhand ] || fail "the package is not named hellhand"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is not version $version"
  depends=$(dpkg-deb -f "$deb" Depends)
  for d in fonts-dejavu-core libcurl4 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "the package does not depend on $d: $depends"
  done
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$tmp/contents"
  for f in /usr/bin/hellhand "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" /usr/share/icons/hicolor/48x48/apps/hellhand.png; do
    grep -qx "$f" "$tmp/contents" || fail "the package has no $f"
  done
  if grep -E '\.ttf$' "$tmp/contents"; then fail "the package carries fonts of its own"; fi
  dpkg-deb -x "$deb" "$tmp/root"
  grep -qx "Exec=/usr/bin/hellhand" "$tmp/root/usr/share/applications/$app_id.desktop" ||
    fail "the package's menu entry does not start /usr/bin/hellhand"
  file_out=$(od -An -N4 -c "$tmp/root/usr/bin/hellhand" | tr -d ' ')
  [ "$file_out" = '177ELF' ] || fail "/usr/bin/hellhand is not a program"
  echo "package $(basename "$deb"): $(wc -l <"$tmp/contents") entries; Depends: $depends"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac

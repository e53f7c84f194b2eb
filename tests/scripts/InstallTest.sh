#!/usr/bin/env bash
# The program as a desktop user gets it: the tree that `cmake --install` lays, its desktop
# entry and metadata as the validators read them, the Debian package (its Depends, contents
# and lintian's verdict), the package installed, the program started from its entry's Exec
# line on an X server with no program folder named, and the package removed. The package is
# installed for real only as root and where no ardeval package is installed already; else the
# program starts from the install tree.
#   InstallTest.sh <built folder>
set -euo pipefail
built=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
server='' compositor='' program='' installed=no
cleanup() {
    set +e
    [[ -n $program ]] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    [[ -n $compositor ]] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    [[ $installed == yes ]] && apt-get remove -y -qq ardeval >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "$*"
    failed=1
}

root=$work/root
DESTDIR=$root cmake --install "$built" --prefix /usr --strip >/dev/null
entries=("$root"/usr/share/applications/*.desktop)
[[ ${#entries[@]} == 1 && -f ${entries[0]} ]] || { echo "not one desktop entry: ${entries[*]}"; exit 1; }
id=$(basename "${entries[0]}" .desktop)

# Everything installed, and nothing else (no test program, no build tool).
expected="usr/bin/ardeval
usr/share/applications/$id.desktop
usr/share/doc/ardeval/changelog.gz
usr/share/doc/ardeval/copyright
usr/share/man/man1/ardeval.1.gz
usr/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
    expected+=$'\n'"usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected=$(sort <<<"$expected")
laid=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
[[ $laid == "$expected" ]] || fail $'the install tree holds:\n'"$laid"$'\nexpected:\n'"$expected"

# Each icon is as large as the folder it lies in says.
for size in 16 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ -f $icon ]] || continue
    drawn=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "no PNG")' "$icon")
    [[ $drawn == "${size}x$size" ]] || fail "the ${size}x$size icon is $drawn"
done

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream" ||
    { cat "$work/appstream"; fail "appstreamcli validate failed"; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metadata launches no $id.desktop"

# The package, from the same build.
"$source_dir/scripts/package.sh" "$built" "$work/dist" >/dev/null
debs=("$work"/dist/ardeval_*.deb)
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6charts6 libsqlite3-0 libxxhash0 qt6-wayland; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
packed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
[[ $packed == "$laid" ]] || fail $'the package holds:\n'"$packed"
# No maintainer script: removing the package touches nothing but its own files.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[[ $control == "./control ./md5sums " ]] || fail "the package's control holds $control"
lintian --fail-on error "$deb" 2>/dev/null || fail "lintian reports an error"

if [[ $(id -u) == 0 && $(dpkg-query -W -f='${db:Status-Status}' ardeval 2>/dev/null) != installed ]]
then
    installed=yes
    apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt" 2>&1 ||
        { cat "$work/apt"; echo "apt-get install failed"; exit 1; }
    prefix=/usr
else
    echo "the program starts from the install tree: the package is not installed here"
    prefix=$root/usr
fi

# Started from the entry as a desktop does, with no folder named: it lays its folder in the
# user's data folder, and its window tells the desktop its icon and its class, the one that
# leads to the entry.
entry=$prefix/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
read -r -t 20 -u "$fd" display || { echo "the X server did not start"; exit 1; }
exec {fd}>&-
mkdir "$work/home"
env -u ARDEVAL_HOME -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR DISPLAY=":$display" \
    HOME="$work/home" XDG_DATA_HOME="$work/data" PATH="$prefix/bin:$PATH" \
    $exec_line >"$work/program.log" 2>&1 &
program=$!
window=$(DISPLAY=":$display" timeout 60 xdotool search --sync --onlyvisible --name '^Ardeval$' |
    head -1) || true
if [[ -z $window ]]; then
    cat "$work/program.log"
    fail "the main window did not show"
else
    class=$(DISPLAY=":$display" xprop -id "$window" WM_CLASS)
    [[ $class == "WM_CLASS(STRING) = \"ardeval\", \"$wm_class\"" ]] ||
        fail "the window's class is $class; the entry's StartupWMClass is $wm_class"
    icons=$(DISPLAY=":$display" xprop -len 4000000 -id "$window" _NET_WM_ICON |
        grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ') || true
    [[ $icons == *"Icon (16 x 16)"*"Icon (256 x 256)"* ]] || fail "the window's icons: $icons"
fi
folder=$work/data/Ardeval
[[ -s $folder/Data/Morvethian_data.mdb && -f $folder/Current_Set.ini ]] ||
    fail "no program folder was laid in XDG_DATA_HOME"
kill "$program" && wait "$program" 2>/dev/null || true
program=''

# On Wayland the desktop finds the entry by the app id of the program's windows, which the
# program tells the compositor (weston, headless) as its protocol log shows.
runtime=$work/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=ardeval-install \
    --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do
    [[ -S $runtime/ardeval-install ]] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.05
done
if [[ -S $runtime/ardeval-install ]]; then
    env -u ARDEVAL_HOME -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=ardeval-install WAYLAND_DEBUG=1 HOME="$work/home" \
        XDG_DATA_HOME="$work/wayland-data" PATH="$prefix/bin:$PATH" \
        $exec_line >"$work/wayland.log" 2>&1 &
    program=$!
    app_id=$(timeout 60 grep -m1 -o 'set_app_id("[^"]*")' \
        <(tail -f --pid="$program" "$work/wayland.log")) || true
    [[ $app_id == "set_app_id(\"$id\")" ]] || fail "the Wayland app id: ${app_id:-none}"
    kill "$program" && wait "$program" 2>/dev/null || true
    program=''
else
    cat "$work/weston.log"
    fail "the compositor did not start"
fi

if [[ $installed == yes ]]; then
    before=$(cd "$folder" && find . -type f -exec md5sum {} + | sort)
    apt-get remove -y -qq -o DPkg::Lock::Timeout=300 ardeval >"$work/apt" 2>&1 ||
        { cat "$work/apt"; fail "apt-get remove failed"; }
    installed=no
    [[ $(dpkg-query -W -f='${db:Status-Status}' ardeval 2>/dev/null) != installed ]] ||
        fail "ardeval is still installed"
    [[ ! -e /usr/bin/ardeval && ! -e $entry ]] || fail "the removed package left its files"
    after=$(cd "$folder" && find . -type f -exec md5sum {} + | sort)
    [[ $before == "$after" ]] || fail "removing the package changed the player's folder"
fi
exit "$failed"

#!/usr/bin/env bash
# Runs the window tests that need a real desktop (build/tests/test_desktop) in sessions,
# each on an X server of its own (Xvfb) under a real window manager:
#   openbox   two monitors side by side, 1920x1200 and 1600x900, as RandR monitors of one screen
#   icewm     the same two monitors, with icewm's taskbar
#   openbox at 150 %: one 1600x1000 screen at 144 dpi
#   icewm at 150 %: the two monitors, the program scaled by Qt (QT_SCALE_FACTOR)
#   openbox at 150 %, busy: the 1600x1000 screen, the program scaled by Qt, while as many
#     processes as the machine has cores, and four more, spin beside it
#   openbox, icewm and xfwm4 on a small screen: one 1024x600 screen
#   icewm on a laptop's screen at 150 %: 1366x768, the program scaled by Qt
#   openbox at 225 %: one 1920x1200 screen at 144 dpi, the program scaled by Qt once more
#   openbox with an input method: ibus, whose engine types digits full width
# and then a few window tests natively on a Wayland compositor (weston, headless), through
# Qt's Wayland plugin, which must have nothing to say on stderr: on 1024x640, and on 1366x768
# with the program scaled by Qt to 150 %.
# Each session runs the suites named for it; extra arguments go to every run (e.g. a filter).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
program=build/tests/test_desktop
[[ -x $program ]] || scripts/build.sh test_desktop
[[ -x build/tests/test_platform && -x build/tests/test_app ]] || scripts/build.sh test_platform test_app
logs=build/desktop
rm -rf "$logs"
mkdir -p "$logs"

# An input method for the session on DISPLAY: ibus, on a session bus of its own, with its
# configuration (where it tells its clients how to reach it) in `config`, and the tests' engine
# that types digits full width. Sets the environment the program needs to use it and the
# processes to end with the session (input_method_processes).
start_input_method() {
    local log=$1 config=$2 engine_log="$1.engine"
    export XDG_CONFIG_HOME=$config
    eval "$(dbus-launch --sh-syntax)"
    ibus-daemon --panel=disable --config=disable >>"$log" 2>&1 &
    input_method_processes=("$DBUS_SESSION_BUS_PID" $!)
    for _ in $(seq 200); do
        [[ -n $(ls "$config/ibus/bus" 2>/dev/null) ]] && break
        sleep 0.05
    done
    tests/desktop/full_width_digits_engine.py >"$engine_log" 2>&1 &
    input_method_processes+=($!)
    for _ in $(seq 200); do
        grep -q '^ready$' "$engine_log" && break
        sleep 0.05
    done
    if ! grep -q '^ready$' "$engine_log"; then
        echo "  the input method did not start: $(cat "$engine_log")"
        return 1
    fi
    export QT_IM_MODULE=ibus
}

# session <name> <window manager> <screen> <two monitors: yes|no> <dpi> <Qt's scale> <busy: yes|no>
#         <suites>
# With input_method=yes, the session has an input method (start_input_method).
session() {
    local name=$1 wm=$2 screen=$3 monitors=$4 dpi=$5 scale=$6 busy=$7 suites=$8
    shift 8
    local log="$logs/$name.log" again="$logs/$name.again.log" display server manager status=0
    local spinners=()
    # Xvfb picks a free display and writes its number once it takes clients; it must not
    # reset when its last client goes, or the monitors set below would go with it.
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${screen}x24" -nolisten tcp -noreset >"$log" 2>&1 &
    server=$!
    read -r -t 20 -u "$fd" display || { echo "  $name: the X server did not start"; return 1; }
    exec {fd}>&-
    export DISPLAY=":$display"
    if [[ $monitors == yes ]]; then
        xrandr --setmonitor A 1920/508x1200/318+0+0 screen >/dev/null
        xrandr --setmonitor B 1600/423x900/238+1920+0 none >/dev/null
    fi
    echo "Xft.dpi: $dpi" | xrdb -merge
    # xfwm4's compositor would only slow the X server down.
    case $wm in
    xfwm4) xfwm4 --compositor=off >>"$log" 2>&1 & ;;
    *) "$wm" >>"$log" 2>&1 & ;;
    esac
    manager=$!
    # The window manager is up once it names itself on the root window.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
    local input_method_processes=() config
    if [[ ${input_method:-no} == yes ]]; then
        config=$(mktemp -d)
        start_input_method "$log" "$config" || status=1
    fi
    if [[ $busy == yes ]]; then
        # Bounded in time too, should this script be stopped before it ends them.
        for _ in $(seq $(($(nproc) + 4))); do
            timeout 120 sh -c 'while :; do :; done' &
            spinners+=($!)
        done
    fi
    ARDEVAL_WM=$wm QT_SCALE_FACTOR=$scale "$program" --gtest_filter="$suites" "$@" >>"$log" 2>&1 ||
        status=$?
    # A window manager's answer that comes late now and then fails a test that a second run
    # passes: the tests that failed run once more, and the session passes if they pass then.
    # A window outside its screen is the fault these tests look for, not a late answer: a first
    # run that saw one fails the session, whatever the second finds.
    local failed outside=no
    failed=$(sed -n -E 's/^\[  FAILED  \] ([A-Za-z0-9_/]+\.[A-Za-z0-9_/]+).*/\1/p' "$log" |
        sort -u | paste -sd: -)
    if [[ $status != 0 && -n $failed ]]; then
        if grep -q 'window outside its screen' "$log"; then outside=yes; fi
        echo "  $name: failed at first: ${failed//:/ }; running them again"
        status=0
        ARDEVAL_WM=$wm QT_SCALE_FACTOR=$scale "$program" "$@" --gtest_filter="$failed" \
            >"$again" 2>&1 || status=$?
        if [[ $outside == yes ]]; then
            echo "  $name: a window was outside its screen at the first run"
            status=1
        fi
    fi
    kill "$manager" "$server" "${spinners[@]}" "${input_method_processes[@]}" 2>/dev/null || true
    wait "$manager" "$server" "${spinners[@]}" 2>/dev/null || true
    [[ -z ${config:-} ]] || rm -rf "$config"
    report "$name" "$status" "$log" "$again"
}

# report <name> <status> <log>...: the session's outcome, with every failure its logs hold,
# those of a first run that a second run passed included.
report() {
    local name=$1 status=$2 log
    shift 2
    if [[ $status == 0 ]]; then
        echo "  $name: passed"
    else
        echo "  $name: FAILED (log: $1)"
    fi
    for log in "$@"; do
        [[ -f $log ]] || continue
        grep -E -A12 ': Failure$' "$log" | sed 's/^/    /' || true
        grep -E '^\[  FAILED  \]' "$log" | sort -u | sed 's/^/    /' || true
    done
    return "$status"
}

# No seat on a headless compositor: no keyboard focus and no clipboard, so the tests chosen
# show, paint, grab and click windows.
# wayland_session <name> <output: widthxheight> <Qt's scale> <test program:filter>...
wayland_session() {
    local name=$1 output=$2 scale=$3
    shift 3
    local log="$logs/$name.log" errors="$logs/$name.stderr" status=0 compositor
    local socket=ardeval-test runtime
    # The compositor's socket and the clients' runtime files in a folder of our own.
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --width="${output%x*}" \
        --height="${output#*x}" --socket="$socket" --idle-time=0 >"$log" 2>&1 &
    compositor=$!
    for _ in $(seq 200); do
        [[ -S $runtime/$socket ]] && break
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -S $runtime/$socket ]]; then
        # Each argument names a test program and its filter: "test_app:Suite.Case".
        for run in "$@"; do
            XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
                QT_SCALE_FACTOR=$scale \
                "build/tests/${run%%:*}" --gtest_filter="${run#*:}" >>"$log" 2>>"$errors" ||
                status=$?
        done
    else
        echo "the compositor did not start" >>"$log"
        status=1
    fi
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    rm -rf "$runtime"
    # Qt's platform plugin speaks through its logging categories (qt.qpa.*) or by name.
    if grep -E -i 'qt\.qpa|wayland|xdg' "$errors" >/dev/null; then
        echo "  $name: Qt's platform plugin wrote to stderr ($errors):"
        sort -u "$errors" | head -20 | sed 's/^/    /'
        status=1
    fi
    report "$name" "$status" "$log"
}

# The Orca screen reader beside the program on an X server of its own, under openbox, with a
# session bus of its own, which starts the accessibility bus. Orca writes what it speaks to its
# debug log, which the tests read (ARDEVAL_SPEECH_LOG); it finds no speech server here.
screen_reader_session() (
    local name=screen-reader log="$logs/screen-reader.log" speech="$logs/screen-reader.speech.log"
    local display status=0 runtime
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config XDG_DATA_HOME=$runtime/data
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$log" 2>&1 &
    local server=$!
    read -r -t 20 -u "$fd" display || { echo "  $name: the X server did not start"; exit 1; }
    exec {fd}>&-
    export DISPLAY=":$display"
    eval "$(dbus-launch --sh-syntax)"
    openbox >>"$log" 2>&1 &
    local manager=$!
    /usr/bin/python3 tests/desktop/run_orca.py -u "$runtime/orca" -d braille --debug-file "$speech" \
        >>"$log" 2>&1 &
    local reader=$!
    if timeout 60 sh -c 'tail -n +1 -F "$1" 2>/dev/null | grep -q -m1 "Screen reader on"' _ "$speech"; then
        ARDEVAL_WM=openbox ARDEVAL_SPEECH_LOG=$speech QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
            "$program" --gtest_filter='WithScreenReader.*' "$@" >>"$log" 2>&1 || status=$?
    else
        echo "the screen reader did not start" >>"$log"
        status=1
    fi
    kill "$reader" "$manager" "$server" "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    wait "$reader" "$manager" "$server" 2>/dev/null || true
    rm -rf "$runtime"
    report "$name" "$status" "$log"
)

echo "Desktop tests under real window managers"
failed=0
session openbox openbox 3520x1200 yes 96 1 no 'OnOpenbox.*:OnAnyWindowManager.*' "$@" || failed=1
session icewm icewm 3520x1200 yes 96 1 no 'OnIcewm.*:OnAnyWindowManager.*' "$@" || failed=1
session openbox-150 openbox 1600x1000 no 144 1 no 'OnOpenboxAt150.*' "$@" || failed=1
session icewm-150-scaled icewm 3520x1200 yes 96 1.5 no 'OnIcewmAt150.*' "$@" || failed=1
session openbox-150-busy openbox 1600x1000 no 96 1.5 yes 'OnOpenboxAt150.*' "$@" || failed=1
session openbox-small openbox 1024x600 no 96 1 no 'OnSmallScreen.*' "$@" || failed=1
session icewm-small icewm 1024x600 no 96 1 no 'OnSmallScreen.*' "$@" || failed=1
session xfwm4-small xfwm4 1024x600 no 96 1 no 'OnSmallScreen.*' "$@" || failed=1
session icewm-laptop-150 icewm 1366x768 no 96 1.5 no 'OnSmallScreen.*' "$@" || failed=1
session openbox-225 openbox 1920x1200 no 144 1.5 no 'OnSmallScreen.*' "$@" || failed=1
# In a shell of its own, which keeps the input method's environment to this session.
(input_method=yes session openbox-input-method openbox 1600x1000 no 96 1 no 'WithInputMethod.*' "$@") ||
    failed=1
screen_reader_session "$@" || failed=1
# The compositor's output is a small screen that the main window is maximised on: 1024x640, and
# a laptop's 1366x768 with the program scaled by Qt to 150 %.
wayland_runs=(
    'test_platform:GridTest.FrozenColumns*:GridTest.TitleAndCellClicksAreSignalled:GridTest.AColumnPartlyScrolledOut*:GridTest.LaidOutRightToLeft*'
    'test_app:MainWindowTest.OpensAsTheProgramShowsItOnItsScreen:MainWindowTest.IsMaximisedRestoredAndMadeSmallOnItsScreen:MainWindowTest.OpenedMaximisedComesBackInsideItsScreen:MainWindowTest.TheStatisticsWindowIsNoTallerThanItsScreensRoom'
)
wayland_session wayland 1024x640 1 "${wayland_runs[@]}" || failed=1
wayland_session wayland-laptop-150 1366x768 1.5 "${wayland_runs[1]}" || failed=1
exit "$failed"

#!/usr/bin/env bash
# The program in a real window on a virtual X server, started through the
# launcher as a user starts it, driven by keys and photographed from outside.
#   infrared: three simulated loggers in range; the start view in English and
#             German, every view reached by its access key, a second start that
#             hands a quoted file over, and the exit by Escape and Return.
#             The German run walks the user's road: Search for the three and
#             Read all by access keys, then their curves in the graph view.
#             Each language's first start opens at 1024 x 700, centred; in
#             the graph view a click into the chart, a drag that zooms and a
#             value tool tip that follows the mouse; Print to a PDF file on A4,
#             read back: the drawing on the page from near its top, its
#             captions inside the page, marks to scale; a row's Online
#             shows two different live values and Return closes it.
#   serial:   a logger on a pseudo-terminal under transport type 0, searched,
#             read and shown as a curve; then started from its row's Start
#             through the start dialog and searched again, listed as started;
#             the type kept through a confirmed exit.
# Usage: real_window.sh ROUTE PROGRAM_FOLDER SOURCE_FOLDER ARTIFACTS WRITE_MEASUREMENT_FILE
# Every wait polls a condition, with room for a busy machine and sanitizer
# builds; a wait that runs out fails and names what it waited for.
set -euo pipefail

[[ $# -eq 5 ]] || { echo "usage: $0 infrared|serial PROGRAM_FOLDER SOURCE_FOLDER ARTIFACTS WRITE_MEASUREMENT_FILE" >&2; exit 2; }
route=$1
program_folder=$(realpath "$2")
source_folder=$3
shots=$4/real-window-$route
write_measurement_file=$5
launcher=$source_folder/scripts/launch
strings=$source_folder/resources/strings.tsv

start_timeout_s=240
step_timeout_s=120
poll_s=0.2
# A blinking text cursor changes a few pixels; another view changes thousands.
jitter_pixels=64
changed_pixels=2000
# More than a legend's colour box: a curve across the graph.
curve_pixels=400

work=$(mktemp -d)
background=()
cleanup() {
    set +e
    for pid in "${background[@]}"; do
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf -- "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($route): $*" >&2
    # What the program and its launcher said last.
    [[ -z ${launch_log:-} || ! -s $launch_log ]] || { echo "-- the end of $(basename "$launch_log"):"; tail -n 40 "$launch_log"; } >&2
    # The whole screen as it stood, to see what the wait saw.
    [[ -z ${DISPLAY:-} ]] || import -window root "$shots/$route-failure.png" 2>/dev/null || true
    exit 1
}
step() { echo "-- $*"; }

# wait_for SECONDS WHAT COMMAND...: polls until COMMAND succeeds.
wait_for() {
    local timeout=$1 what=$2
    shift 2
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        [[ $SECONDS -lt $deadline ]] || fail "timed out after ${timeout} s waiting for $what"
        sleep "$poll_s"
    done
}

# The text of a string-table entry in a language (de or en).
text() {
    awk -F'\t' -v id="$1" -v column=$([[ $2 == de ]] && echo 2 || echo 3) \
        '$1 == id { print (NF >= column ? $column : $2); exit }' "$strings"
}

# The access key of a caption: the letter after "&".
access_key() {
    local caption
    caption=$(text "$1" "$2")
    caption=${caption#*&}
    echo "${caption:0:1}" | tr '[:upper:]' '[:lower:]'
}

# ---- the virtual X server, reachable only with its cookie ----

start_display() {
    export XAUTHORITY=$work/Xauthority
    # A cookie for any display number: the server picks a free one itself.
    echo "ffff 0000  0000  0012 $(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n') 0010 $(mcookie)" |
        xauth -q -f "$XAUTHORITY" nmerge - 2>/dev/null
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    background+=($!)
    wait_for "$step_timeout_s" "the X server to report its display" grep -qs '^[0-9]' "$work/display"
    export DISPLAY=:$(head -1 "$work/display")
    # The pointer in a corner, so that no tool tip covers a view or passes for a dialog.
    xdotool mousemove 0 0
}

# ---- the user's folders and settings ----

prepare_user() {
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
    export XDG_RUNTIME_DIR=$work/runtime MORVALE_CONFIG_DIR=$work/settings
    export QT_QPA_PLATFORM=xcb
    unset MORVALE_IR_MEDIUM MORVALE_IRDA_LIBRARY
    mkdir -p "$HOME/Documents" "$MORVALE_CONFIG_DIR"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    settings_file=$MORVALE_CONFIG_DIR/HKEY_CURRENT_USER.reg
    program_key="HKEY_CURRENT_USER\\$(text 2 de | sed 's/\\\\/\\/g')"
}

# set_setting KEY LINE: puts the value LINE ("Name"=...) into [KEY] of the
# user's settings file, in place of a value of the same name.
set_setting() {
    [[ -f $settings_file ]] || printf 'REGEDIT4\n' >"$settings_file"
    KEY="[$1]" LINE=$2 awk '
        BEGIN { key = ENVIRON["KEY"]; line = ENVIRON["LINE"]; name = substr(line, 1, index(line, "=")) }
        $0 == key { print; print line; inside = done = 1; next }
        /^\[/ { inside = 0 }
        inside && index($0, name) == 1 { next }
        { print }
        END { if (!done) { print ""; print key; print line } }' "$settings_file" >"$settings_file.new"
    mv "$settings_file.new" "$settings_file"
}

# setting_in KEY LINE: the user's settings file holds LINE in [KEY].
setting_in() {
    KEY="[$1]" LINE=$2 awk '
        BEGIN { key = ENVIRON["KEY"]; line = ENVIRON["LINE"] }
        /^\[/ { inside = ($0 == key) }
        inside && $0 == line { found = 1 }
        END { exit !found }' "$settings_file"
}

# ---- windows, keys and screenshots ----

# The one visible window of the program, titled as given.
find_main_window() {
    local title=$1 window
    for window in $(xdotool search --onlyvisible --name "^${title} [0-9]+\.[0-9]+\$" 2>/dev/null); do
        # xdotool matches without regard to case; the language shows in it.
        [[ $(xdotool getwindowname "$window") == "$title "* ]] && { main_window=$window; return 0; }
    done
    return 1
}

# A visible window of the program other than the main window: a dialog.
find_dialog() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        [[ $window != "$main_window" ]] && { dialog_window=$window; return 0; }
    done
    return 1
}
no_dialog() { ! find_dialog; }

# There is no window manager: the focus is given by hand.
focus_on() {
    xdotool windowfocus "$1" 2>/dev/null || return 1
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]
}

# press WINDOW KEYS: focuses the window, then types the keys into it.
press() {
    wait_for "$step_timeout_s" "window $1 to take the focus" focus_on "$1"
    xdotool key --clearmodifiers "$2"
}

colours() { convert "$1" -format %k info:; }

# Pixels that differ between two screenshots (many when their sizes differ).
pixels_between() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    if [[ $count =~ ^[0-9.e+]+$ ]]; then awk -v n="$count" 'BEGIN { printf "%d", n }'; else echo 999999999; fi
}

# settled_shot WINDOW FILE [EARLIER]: a screenshot of more than one colour that
# stays the same over a moment and, given EARLIER, differs from it.
settled_shot() {
    local window=$1 file=$2 earlier=${3:-}
    import -window "$window" "$work/first.png" 2>/dev/null || return 1
    sleep 0.3
    import -window "$window" "$work/second.png" 2>/dev/null || return 1
    [[ $(colours "$work/second.png") -gt 1 ]] || return 1
    [[ $(pixels_between "$work/first.png" "$work/second.png") -le $jitter_pixels ]] || return 1
    [[ -z $earlier || $(pixels_between "$earlier" "$work/second.png") -gt $changed_pixels ]] || return 1
    cp "$work/second.png" "$file"
}

# keep_shot NAME WHAT [EARLIER]: waits for a settled screenshot of the main window.
keep_shot() {
    wait_for "$step_timeout_s" "$2 to show (a settled screenshot of more than one colour${3:+ that differs from the one before})" \
        settled_shot "$main_window" "$shots/$1.png" "${3:-}"
    last_shot=$shots/$1.png
    step "screenshot $1.png: $2"
}

# ---- the program through the launcher ----

# start_program LANGUAGE [LAUNCHER OPTIONS...]
start_program() {
    local language=$1
    shift
    launch_log=$work/launch-$language-$route.log
    "$launcher" "$program_folder" "$@" >"$launch_log" 2>&1 &
    launcher_pid=$!
    background+=("$launcher_pid")
    wait_for "$start_timeout_s" "the main window titled \"$(text 101 "$language") <version>\"" main_window_or_launcher_end "$(text 101 "$language")"
    program_pid=$(xdotool getwindowpid "$main_window")
    step "main window $main_window of process $program_pid: $(xdotool getwindowname "$main_window")"
}

launcher_ended() { ! kill -0 "$launcher_pid" 2>/dev/null; }

# A launcher that ends before its window shows has said why in its log.
main_window_or_launcher_end() {
    find_main_window "$1" && return 0
    launcher_ended || return 1
    local status=0
    wait "$launcher_pid" || status=$?
    find_main_window "$1" || fail "the launcher ended with status $status before the main window showed"
}

# Escape puts the exit question; Return answers its default button, Yes.
exit_by_keys() {
    local question_shot=$1
    press "$main_window" Escape
    wait_for "$step_timeout_s" "the exit question after Escape" find_dialog
    wait_for "$step_timeout_s" "the exit question to show" settled_shot "$dialog_window" "$shots/$question_shot.png"
    step "screenshot $question_shot.png: the exit question"
    press "$dialog_window" Return
    wait_for "$step_timeout_s" "the program and the launcher to end after Return" launcher_ended
    local status=0
    wait "$launcher_pid" || status=$?
    [[ $status -eq 0 ]] || fail "the launcher ended with status $status:
$(cat "$launch_log")"
    ! grep -qE 'Sanitizer|runtime error' "$launch_log" || fail "a sanitizer report:
$(cat "$launch_log")"
    setting_in "$program_key" "$(grep -m1 '^"frmMain Width"=' "$settings_file")" ||
        fail "the settings file holds no \"frmMain Width\" under [$program_key]"
    grep -qF "[$program_key\\Treshold]" "$settings_file" || fail "the settings file holds no [$program_key\\Treshold]"
}

# ---- the user's road: Search, Read all, the curves ----

# The program's measurement folder, chosen at the first start in the documents folder.
measurement_folder() { echo "$HOME/Documents/Loggerdata/MVL"; }

# measurement_files ID: the measurement files of a logger.
measurement_files() { compgen -G "$(measurement_folder)/$1(*).mv2" || true; }

# works_ended: the works window has been seen and has gone again. Both
# searches and reads run in it, modally, for at least the time of a transfer.
works_seen=0
works_ended() {
    # Looked at before the dialogs: a window mapped after the look is still open.
    local mapped=0
    grep -q '^MapNotify event' "$maps_log" && mapped=1
    if find_dialog; then
        [[ $works_seen -eq 1 ]] || look_at_works_window
        works_seen=1
        keep_works_shot
        return 1
    fi
    [[ $works_seen -eq 1 ]] && return 0
    # A quick run can come and go between two looks: the X server saw its
    # window mapped, or the list it filled shows it.
    [[ $mapped -eq 1 ]] && return 0
    settled_shot "$main_window" "$work/after-works.png" "$works_before"
}

# The works window at first sight: titled as the program, not after the
# executable or untitled (a window gone before the look tells nothing).
works_titles=()
look_at_works_window() {
    local title
    title=$(xdotool getwindowname "$dialog_window" 2>/dev/null) && works_titles+=("$title")
}
# The works window's latest screenshot, to look at: its status line whole.
keep_works_shot() {
    timeout 20 import -window "$dialog_window" "$work/works.png" 2>/dev/null || return 0
    [[ $(colours "$work/works.png") -gt 1 ]] && cp "$work/works.png" "$shots/$works_shot.png"
    return 0
}
expect_works_titled_as_program() {
    local title
    title=$(xdotool getwindowname "$main_window")
    for seen in "${works_titles[@]}"; do
        [[ $seen == "$title" ]] || fail "the works window was titled \"$seen\", not \"$title\" as the program"
    done
    step "the works window was titled \"$title\" in ${#works_titles[@]} runs"
}

# The setup view at a common size, to look at: no text cut, nothing covered.
setup_view_at_common_size() {
    local language=$1
    xdotool windowsize "$main_window" 1024 700
    press "$main_window" "alt+$(access_key 137 "$language")"
    keep_shot "$language-setup-1024x700" "the setup view at 1024 x 700 ($language)" "$last_shot"
}

# no_message_after LANGUAGE WHAT SHOT: keeps the logger list after WHAT as
# SHOT; a message box, if any, follows the works window at once.
no_message_after() {
    local language=$1 what=$2
    keep_shot "$3" "the logger list after $what"
    ! find_dialog || {
        timeout 20 import -window "$dialog_window" "$shots/$language-$route-message.png" 2>/dev/null
        fail "a message after $what (screenshot $language-$route-message.png): $(xdotool getwindowname "$dialog_window")"
    }
}

# Top-level windows are the root's children (no window manager): a watcher
# of the root's substructure logs each one mapped. It listens once it logged
# a property set on the root.
maps_log=/dev/null
watching_maps() {
    xprop -root -f _REAL_WINDOW_WATCH 8s -set _REAL_WINDOW_WATCH listening
    grep -q '^PropertyNotify event' "$maps_log"
}
watch_maps() {
    maps_log=$work/maps-$1.log
    xev -root -event substructure -event property >"$maps_log" 2>/dev/null &
    maps_watcher=$!
    background+=("$maps_watcher")
    wait_for "$step_timeout_s" "the map watcher to log a property set on the root" watching_maps
}
stop_watching_maps() {
    kill -TERM "$maps_watcher" 2>/dev/null
    wait "$maps_watcher" 2>/dev/null || true
}

# run_works LANGUAGE CAPTION WHAT [SHOT]: presses a logger button by its access
# key and waits for its works window to come and go, with no message after it.
run_works() {
    local language=$1 caption=$2 what=$3
    works_seen=0
    works_before=$last_shot
    works_shot=$language-$route-works-${what// /-}
    watch_maps "${what// /-}"
    press "$main_window" "alt+$(access_key "$caption" "$language")"
    wait_for "$start_timeout_s" "$what by alt+$(access_key "$caption" "$language") to run and end in the works window" works_ended
    stop_watching_maps
    no_message_after "$language" "$what" "${4:-$language-$route-after-${what// /-}}"
}

# user_road LANGUAGE ID...: in the logger view, Search for as many loggers as
# IDs given, Read all, and show their curves. Each logger must leave a new
# measurement file: only one that Search found can be read.
user_road() {
    local language=$1
    shift
    local id before=()
    for id in "$@"; do before+=("$(measurement_files "$id" | wc -l)"); done

    press "$main_window" "alt+$(access_key 133 "$language")"
    keep_shot "$language-$route-road-logger" "the logger view before Search"
    # "Search for:" hands the focus to the count beside it.
    press "$main_window" "alt+$(access_key 163 "$language")"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$#"
    run_works "$language" 170 "Search"
    run_works "$language" 164 "Read all"
    local i=0
    for id in "$@"; do
        [[ $(measurement_files "$id" | wc -l) -gt ${before[i]} ]] ||
            fail "no new measurement file of $id in $(measurement_folder) after Search and Read all: Search did not find it or Read all did not read it"
        i=$((i + 1))
    done
    step "Read all left a measurement file of each of $*"

    press "$main_window" "alt+$(access_key 135 "$language")"
    keep_shot "$language-$route-curves" "the graph view with the curves" "$last_shot"
}

# ---- a found logger started from its row ----

# first_row_line SHOT: "y left right" of the black line under the list's first
# row, the longest black line across the window.
first_row_line() {
    convert "$1" -alpha off -depth 8 txt:- | awk -F'[ :,]+' '
        NR > 1 && index($0, "#000000") { n[$2]++
            if (!($2 in left) || $1 < left[$2]) left[$2] = $1
            if ($1 > right[$2]) right[$2] = $1 }
        END { for (y in n) if (n[y] > most) { most = n[y]; line = y }
              if (most > 0) print line, left[line], right[line] }'
}

# The row's three buttons fill the header's last columns, Read, Start and
# Online, 1000 twips (at 15 twips a pixel) each; the row's line runs under
# them to the last column's right edge. A button reaches to just above it.
start_button_x() { echo $(($3 + 1 - 1500 / 15)); }
start_button_y() { echo $(($1 - 8)); }

# The row's status picture: at the row's left, the row's height above its line.
status_cell() {
    local y left right
    read -r y left right <<<"$2"
    convert "$1" -crop "18x18+$((left + 1))+$((y - 18))" +repage "$3"
}

# start_done: the start dialog has closed, over the works window that Execute
# ran (seen when it stays for a look); any other window is a message.
start_done() {
    local window others=0
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        [[ $window == "$main_window" ]] && continue
        [[ $window == "$start_dialog" ]] && { others=1; continue; }
        if [[ -z $start_works || $window == "$start_works" ]]; then
            start_works=$window
            others=1
            continue
        fi
        import -window "$window" "$shots/serial-start-message.png" 2>/dev/null
        fail "a message during the start (screenshot serial-start-message.png): $(xdotool getwindowname "$window")"
    done
    [[ $others -eq 0 ]]
}

# open_from_first_row LANGUAGE SHOT BUTTON X_OF: back in the logger view (kept
# as SHOT, in row_list, its first row's line in row_line), a click on the first
# row's BUTTON, at the x that X_OF gives for the line, opens a dialog.
open_from_first_row() {
    local language=$1 button=$3 x y
    press "$main_window" "alt+$(access_key 133 "$language")"
    keep_shot "$language-$route-$2" "the logger view before the row's $button" "$last_shot"
    row_list=$last_shot
    row_line=$(first_row_line "$row_list")
    [[ -n $row_line ]] || fail "no line under a row in $row_list: the list shows no logger"
    x=$("$4" $row_line)
    y=$(start_button_y $row_line)
    step "the row's $button at $x, $y (the row's line: $row_line)"
    xdotool mousemove --window "$main_window" "$x" "$y" click 1
    xdotool mousemove 0 0
    wait_for "$step_timeout_s" "a dialog after a click on the row's $button" find_dialog
}

# start_from_row LANGUAGE: after the road, back in the logger view, a click on
# the read logger's Start opens the start dialog (no question: nothing is left
# to read); Return executes it, the works window comes and goes with no
# message, and a second Search lists the logger started.
start_from_row() {
    local language=$1
    open_from_first_row "$language" logger-after-road Start start_button_x
    local read_list=$row_list line=$row_line
    start_dialog=$dialog_window
    wait_for "$step_timeout_s" "the start dialog to show" settled_shot "$start_dialog" "$shots/serial-start-dialog.png"
    step "screenshot serial-start-dialog.png: the start dialog ($(xdotool getwindowname "$start_dialog"))"
    start_works=
    press "$start_dialog" Return
    wait_for "$start_timeout_s" "Execute by Return to run in the works window and close the start dialog" start_done
    step "the start dialog closed${start_works:+ after the works window}"
    no_message_after "$language" "the start" "$language-$route-after-start-dialog"
    run_works "$language" 170 "Search" serial-after-start
    status_cell "$read_list" "$line" "$work/read-status.png"
    status_cell "$last_shot" "$line" "$work/started-status.png"
    [[ $(pixels_between "$work/read-status.png" "$work/started-status.png") -gt 0 ]] ||
        fail "the row's status after the start and Search is the read logger's ($last_shot)"
    step "the row shows another status after the start"
}

# ---- the live values of a found logger ----

# The row's Online fills the header's last column, 1000 twips wide.
online_button_x() { echo $(($3 + 1 - 500 / 15)); }

# value_shot WINDOW FILE EARLIER: a screenshot of more than one colour that
# differs from EARLIER in more than a blinking cursor's pixels. Not waited to
# settle: the online view may change its value every half second.
value_shot() {
    import -window "$1" "$work/value.png" 2>/dev/null || return 1
    [[ $(colours "$work/value.png") -gt 1 ]] || return 1
    [[ $(pixels_between "$3" "$work/value.png") -gt $jitter_pixels ]] || return 1
    cp "$work/value.png" "$2"
}

# online_from_row LANGUAGE: in the logger view, a click on a row's Online opens
# the online view; it is photographed until two shots in a row show different
# values (the first shot after a change, so no longer the placeholder of its
# opening); Return closes it and no message follows.
online_from_row() {
    local language=$1 shot=$shots/$1-$route-online
    open_from_first_row "$language" logger-before-online Online online_button_x
    local view=$dialog_window
    wait_for "$step_timeout_s" "the online view to open" settled_shot "$view" "$work/online-0.png"
    wait_for "$step_timeout_s" "the online view's first value" value_shot "$view" "$shot-1.png" "$work/online-0.png"
    wait_for "$step_timeout_s" "the online view to show another value" value_shot "$view" "$shot-2.png" "$shot-1.png"
    step "screenshots $language-$route-online-1.png and -2.png: two values of the online view"
    press "$view" Return
    wait_for "$step_timeout_s" "the online view to close after Return" no_dialog
    no_message_after "$language" "the online view" "$language-$route-after-online"
}

# ---- the launcher's three loggers apart in the graph ----

# colour_pixels SHOT COLOUR: how many pixels of the shot have exactly the colour.
colour_pixels() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# three_curves LANGUAGE: after Search and Read all the graph view shows each of
# the launcher's loggers in a curve of its own colour (the greenhouse's humidity
# red and its temperature green, the cold room blue, the office magenta, in the
# order the search found them), none hidden under another.
three_curves() {
    local language=$1 shot=$shots/$1-$route-three-curves.png colour count
    keep_shot "$language-$route-three-curves" "the graph view with the three loggers' curves"
    for colour in '#FF0000' '#00FF00' '#0000FF' '#FF00FF'; do
        count=$(colour_pixels "$shot" "$colour")
        [[ $count -ge $curve_pixels ]] ||
            fail "only $count pixels of the curve colour $colour in $shot: a curve is missing or hidden under another"
    done
    step "the graph view shows the curves of the three loggers apart"
}

library_mapped() { grep -qF "$program_folder/libVelkIrDA.so" "/proc/$program_pid/maps"; }

# ---- the first start, the chart under the mouse, the printed page ----

first_start_size=(1024 700)

# The first start opens at a comfortable size, centred on the screen (no window manager: no frame).
check_first_start_placement() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    local width height
    read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')
    [[ $WIDTH -eq ${first_start_size[0]} && $HEIGHT -eq ${first_start_size[1]} ]] ||
        fail "the first start opened at ${WIDTH} x ${HEIGHT}, not ${first_start_size[0]} x ${first_start_size[1]}"
    [[ $X -eq $(((width - WIDTH) / 2)) && $Y -eq $(((height - HEIGHT) / 2)) ]] ||
        fail "the first start opened at ${X}, ${Y}, not centred on the ${width} x ${height} screen"
    step "first start at ${WIDTH} x ${HEIGHT}, centred"
}

# The centres of a curve's point marks in a screenshot of the main window, right
# of the legend ("x y" a line, left to right, one a mark): pixels of the colour
# (#RRGGBB) with the colour on all four diagonals.
mark_centres() {
    convert "$1" -depth 8 txt:- | awk -F'[ :,]+' -v colour="$2" -v left=260 '
        NR > 1 && $1 > left && index($0, colour) { hit[$1 "," $2] = 1; xs[n] = $1; ys[n++] = $2 }
        END { for (i = 0; i < n; i++) { x = xs[i]; y = ys[i]
                if (hit[(x - 1) "," (y - 1)] && hit[(x + 1) "," (y + 1)] && hit[(x - 1) "," (y + 1)] && hit[(x + 1) "," (y - 1)])
                    print x, y } }' | sort -n -k1,1 -k2,2 | awk '$1 > last + 3 { print; last = $1 }'
}

# tool_tip_shown [NOT_AT]: the value tool tip, the program's other visible
# window, shows (elsewhere than at NOT_AT); its place in tip_position.
tool_tip_shown() {
    find_dialog || return 1
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$dialog_window")"
    [[ "$X $Y" != "${1:-}" ]] || return 1
    tip_position="$X $Y"
}

# hover_marks FROM TO [NOT_AT]: rests the mouse on the marks (of the last
# screenshot) between x FROM and TO, one after another, until the value tool
# tip shows (elsewhere than at NOT_AT).
hover_marks() {
    local x y tries
    while read -r x y; do
        ((x >= $1 && x <= $2)) || continue
        xdotool mousemove --window "$main_window" "$x" "$y"
        for tries in 1 2 3 4 5; do
            sleep 0.2
            tool_tip_shown "${3:-}" && return 0
        done
    done < <(mark_centres "$last_shot" "$mark_colour")
    return 1
}

# After a click into the chart the chart still takes the mouse: a drag zooms
# into a slice narrow enough for its points to stand apart, and the value tool
# tip follows the mouse from a point mark on the left to one on the right.
mark_colour='#FF00FF'

graph_under_the_mouse() {
    local language=$1
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    local cx=$(((WIDTH + 240) / 2)) cy=$((HEIGHT / 2 + 60))
    xdotool mousemove --window "$main_window" "$cx" "$cy" click 1
    keep_shot "$language-graph-clicked" "the graph view after a click into the chart"
    # Near the plot's top to near its bottom, 30 pixels wide: the points stand apart.
    local top=100 bottom=$((HEIGHT - 60))
    xdotool mousemove --window "$main_window" $((cx - 15)) "$top" mousedown 1
    local k
    for k in 1 2 3 4 5 6; do
        xdotool mousemove --window "$main_window" $((cx - 15 + 5 * k)) $((top + (bottom - top) * k / 6))
        sleep 0.1
    done
    xdotool mouseup 1
    keep_shot "$language-graph-zoomed" "the graph zoomed by a drag after the click" "$last_shot"

    hover_marks 260 $((cx - 60)) || {
        xwininfo -root -tree >"$shots/$language-windows.txt" 2>&1
        fail "no value tool tip over a mark on the chart's left (screenshot $language-graph-zoomed.png, windows in $language-windows.txt)"
    }
    local at_left=$tip_position
    import -window root "$shots/$language-graph-tool-tip.png" 2>/dev/null || true
    step "screenshot $language-graph-tool-tip.png: the value tool tip at $at_left"
    hover_marks $((cx + 60)) "$WIDTH" "$at_left" || fail "the value tool tip did not follow the mouse to a mark on the chart's right; it stayed at $at_left"
    step "the value tool tip followed the mouse from $at_left to $tip_position"
    # A move off the curves, still in the chart, takes the tool tip away.
    xdotool mousemove --window "$main_window" "$cx" 85
    wait_for "$step_timeout_s" "the value tool tip to go after a move off the curves" no_dialog
    xdotool mousemove 0 0
}

# A file printed since the marker, in the folders the print setup offers.
printed_file() {
    printed=$(find "$HOME" "$PWD" -maxdepth 1 -name '*.pdf' -newer "$work/print-marker" 2>/dev/null | head -1)
    [[ -n $printed && -s $printed ]]
}

# The tallest run of pixels of the colour (#RRGGBB) in any column of the image.
tallest_run() {
    convert "$1" -depth 8 txt:- | awk -F'[ :,]+' -v colour="$2" '
        NR > 1 { x = $1; y = $2; hit = index($0, colour) > 0
                 run[x] = hit && last[x] == y - 1 ? run[x] + 1 : hit; if (hit) last[x] = y
                 if (run[x] > tallest) tallest = run[x] }
        END { print tallest + 0 }'
}

# Print from the graph view through the print setup to a PDF file on A4: the
# drawing fills the page from near its top, its captions wrapped short of the
# page's right edge, and the threshold lines' end marks stay small.
print_to_pdf() {
    local language=$1 dpi=100
    touch "$work/print-marker"
    press "$main_window" "alt+$(access_key 250 "$language")"
    wait_for "$step_timeout_s" "the print setup" find_dialog
    wait_for "$step_timeout_s" "the print setup to show" settled_shot "$dialog_window" "$shots/$language-print-setup.png"
    step "screenshot $language-print-setup.png: the print setup"
    press "$dialog_window" Return
    wait_for "$start_timeout_s" "a PDF file in $HOME or $PWD" printed_file
    wait_for "$step_timeout_s" "the print setup to close" no_dialog
    pdftoppm -r "$dpi" -aa no -aaVector no -singlefile -png "$printed" "$shots/$language-printed-page"
    local page=$shots/$language-printed-page.png inked width height
    step "screenshot $language-printed-page.png: the page printed to $printed"
    read -r width height < <(identify -format '%w %h\n' "$page")
    # A4 at 100 dpi, upright.
    [[ $width -eq 827 && ($height -eq 1169 || $height -eq 1170) ]] ||
        fail "the printed page is ${width} x ${height} pixels at $dpi dpi, not A4"
    inked=$(convert "$page" -trim -format '%wx%h%X%Y' info:)
    [[ $inked =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "nothing printed on the page ($inked)"
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    ((x > 0 && y > 0 && x + w < width && y + h < height)) || fail "the drawing ($inked) reaches an edge of the page"
    ((y < 40 * dpi * 10 / 254)) || fail "the drawing starts ${y} pixels (at $dpi dpi) below the page's top"
    ((w > width / 2 && h > height / 2)) || fail "the drawing ($inked) is small on the page"
    local mark
    mark=$(tallest_run "$page" "$threshold_colour")
    ((mark > 0)) || fail "no threshold line on the printed page"
    ((mark * 254 < 25 * dpi)) || fail "a threshold line's end mark is $mark pixels tall at $dpi dpi"
    step "the printed drawing ($inked at $dpi dpi) lies on the page, marks $mark pixels tall"
}

# Threshold lines on, in a colour no curve has (BGR as the settings keep it).
threshold_colour='#00FF80'
show_threshold_lines() {
    set_setting "$program_key\\Treshold" '"Visible"=dword:00000001'
    local line
    for line in Min Middle Max; do
        set_setting "$program_key\\Treshold" "\"$line Color\"=dword:0080ff00"
    done
}

# ---- the open and export dialogs ----

# A visible window of the program other than the main window and the given ones.
find_other_dialog() {
    local window known
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        [[ $window == "$main_window" ]] && continue
        for known in "$@"; do [[ $window == "$known" ]] && continue 2; done
        dialog_window=$window
        return 0
    done
    return 1
}

# shot_of WINDOW NAME WHAT: waits for a settled screenshot of a dialog.
shot_of() {
    wait_for "$step_timeout_s" "$3 to show" settled_shot "$1" "$shots/$2.png"
    step "screenshot $2.png: $3"
}

# An export of the text file has CR LF lines, the logger ID and its six samples as TAB-separated rows.
text_export_whole() {
    local file=$1
    [[ -s $file ]] || return 1
    [[ $(grep -c $'\r$' "$file") -eq $(wc -l <"$file") ]] || fail "$file has lines without CR LF"
    grep -q 'A1B2C3' "$file" || fail "$file does not name the logger A1B2C3"
    [[ $(grep -cP '^[0-9].*\t.*\t' "$file") -eq 6 ]] || fail "$file does not hold six TAB-separated sample rows:
$(cat "$file")"
}

# Open by its access key lists a measurement file of the data folder; keys
# choose it and Return loads it. Export by its access key writes it as text
# under the save dialog's default name; Escape closes the dialog.
open_and_export_road() {
    step "the open dialog lists a measurement file of the data folder"
    mkdir -p "$(measurement_folder)"
    "$write_measurement_file" "$(measurement_folder)/A1B2C3(150324103000).mv2"
    press "$main_window" "alt+$(access_key 112 en)"
    wait_for "$step_timeout_s" "the open dialog to show" find_dialog
    local open_dialog=$dialog_window
    sleep 1 # the first scan starts half a second after the dialog
    shot_of "$open_dialog" en-open-dialog "the open dialog"
    local key
    for key in Tab Tab Down; do press "$open_dialog" "$key"; done
    works_seen=0
    works_before=$last_shot
    works_shot=en-$route-works-open
    # The open dialog may be the first window the wait sees: its title is not the works window's.
    local titles=("${works_titles[@]}")
    press "$open_dialog" "Return"
    wait_for "$step_timeout_s" "the works window to come and go" works_ended
    works_titles=("${titles[@]}")
    no_dialog || fail "a message after opening by the open dialog"
    # The same logger as the hand-over's: the list may look as before.
    keep_shot en-opened-by-dialog "the logger list after the open dialog"

    step "the export dialog writes the data set as text"
    press "$main_window" "alt+$(access_key 136 en)"
    wait_for "$step_timeout_s" "the export dialog to show" find_dialog
    local export_dialog=$dialog_window
    shot_of "$export_dialog" en-export-dialog "the export dialog"
    press "$export_dialog" "Return"
    wait_for "$step_timeout_s" "the save dialog to show" find_other_dialog "$export_dialog"
    local save_dialog=$dialog_window
    shot_of "$save_dialog" en-save-dialog "the save dialog"
    press "$save_dialog" "Return"
    local exported
    exported="$(measurement_folder)/A1B2C3.xls"
    wait_for "$step_timeout_s" "the text export $exported" text_export_whole "$exported"
    wait_for "$step_timeout_s" "the works window to end" no_other_dialog "$export_dialog"
    press "$export_dialog" "Escape"
    wait_for "$step_timeout_s" "the export dialog to close" no_dialog
}
no_other_dialog() { ! find_other_dialog "$@"; }

# ---- the routes ----

# Every view that an access key of the main toolbar reaches.
views=(133:logger 213:table 135:graph 137:setup)

infrared_run() {
    local language=$1
    start_program "$language"
    check_first_start_placement
    local simulator_pid medium
    simulator_pid=$(sed -n 's/^launch: simulator (process \([0-9]*\)).*/\1/p' "$launch_log")
    medium=$(sed -n 's/^launch: simulator .* serves in //p' "$launch_log")
    [[ -n $simulator_pid && -d $medium ]] || fail "the launcher named no simulator or medium folder:
$(cat "$launch_log")"
    [[ $(find "$medium" -type s | wc -l) -eq 3 ]] || fail "the window came up without the three loggers in $medium"
    # The background discovery started: it bound the IrDA library beside the program.
    wait_for "$step_timeout_s" "the program to load $program_folder/libVelkIrDA.so" library_mapped

    keep_shot "$language-start" "the start view ($language)"
    local view
    for view in "${views[@]}"; do
        press "$main_window" "alt+$(access_key "${view%%:*}" "$language")"
        keep_shot "$language-${view#*:}" "the ${view#*:} view by alt+$(access_key "${view%%:*}" "$language")" "$last_shot"
    done

    if [[ $language == en ]]; then
        step "second start with a quoted measurement file"
        local file="$HOME/Documents/measurement files/7A0041 kitchen.mv2"
        mkdir -p "$(dirname "$file")"
        "$write_measurement_file" "$file"
        local status=0
        timeout "$start_timeout_s" "$launcher" "$program_folder" --no-sim "\"$file\"" >"$work/second.log" 2>&1 || status=$?
        [[ $status -eq 0 ]] || fail "the second start ended with status $status:
$(cat "$work/second.log")"
        ! grep -qE 'Sanitizer|runtime error' "$work/second.log" || fail "a sanitizer report in the second start:
$(cat "$work/second.log")"
        kill -0 "$program_pid" 2>/dev/null || fail "the first instance ended with the second start"
        # The first instance opened the file and shows the logger list.
        keep_shot en-handover "the logger list after the hand-over" "$last_shot"
        no_dialog || fail "a message box after the hand-over"
        open_and_export_road
    fi

    setup_view_at_common_size "$language"
    if [[ $language == de ]]; then
        user_road de 7A0051 7A0141 7A0241
        expect_works_titled_as_program
        three_curves de
        graph_under_the_mouse de
        print_to_pdf de
        online_from_row de
    fi

    exit_by_keys "$language-exit-question"
    ! kill -0 "$simulator_pid" 2>/dev/null || fail "the launcher left the simulator (process $simulator_pid) running"
    [[ ! -e $medium ]] || fail "the launcher left the medium folder $medium"
    # The list controls registered the path they were loaded from: beside the program.
    grep -qF "@=\"$program_folder/libKertix.so\"" "$settings_file" ||
        fail "the settings file does not register $program_folder/libKertix.so"
}

infrared_route() {
    infrared_run en
    set_setting "$program_key" '"Language"=dword:00000064'
    # The German start is a first start too: without the window's placement.
    sed -i '/^"frmMain /d' "$settings_file"
    show_threshold_lines
    infrared_run de
}

serial_route() {
    "$program_folder/loggersim" --line 4.1:7A0051 >"$work/loggersim.log" 2>&1 &
    background+=($!)
    wait_for "$step_timeout_s" "the simulator to name its serial line" grep -q 'on the serial line /' "$work/loggersim.log"
    local line
    line=$(sed -n 's/.*on the serial line \(\/.*\)$/\1/p' "$work/loggersim.log")
    set_setting "$program_key\\Com" '"Type"=dword:00000000'
    set_setting "$program_key\\Com" "\"Device\"=\"$line\""

    start_program en --no-sim
    keep_shot serial-start "the start view under transport type 0"
    # No background discovery: nothing bound the IrDA library.
    ! library_mapped || fail "the program loaded the IrDA library under transport type 0"
    press "$main_window" "alt+$(access_key 137 en)"
    keep_shot serial-setup "the setup view under transport type 0" "$last_shot"
    user_road en 7A0051
    expect_works_titled_as_program
    start_from_row en
    exit_by_keys serial-exit-question
    setting_in "$program_key\\Com" '"Type"=dword:00000000' || fail "the exit did not keep \"Type\" 0"
    setting_in "$program_key\\Com" "\"Device\"=\"$line\"" || fail "the exit did not keep \"Device\" $line"
}

rm -rf "$shots"
mkdir -p "$shots"
start_display
prepare_user
case $route in
    infrared) infrared_route ;;
    serial) serial_route ;;
    *) fail "no route $route" ;;
esac
echo "passed; screenshots in $shots"

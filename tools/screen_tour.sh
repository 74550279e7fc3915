#!/usr/bin/env bash
# A tour of the game's screens as a player reaches them. Usage:
#   tools/screen_tour.sh OUTDIR
# Builds the optimised program when it is missing (build/release, as
# tools/run.sh does), starts it on the demo data on a virtual X server of
# its own and plays it with real mouse and keyboard events to its window
# (xdotool). At each stop it saves one 1024 x 768 PNG of the whole screen,
# OUTDIR/<stop>.png, and prints the stop. It ends with status 0 only when
# every stop was reached and every picture differs from the others and has
# more than 16 colours; a stop it cannot reach fails the tour with a
# message naming it.
#
# Every wait is a bounded poll on the screen (a window, or a picture that
# changed), never a long fixed sleep. Each run uses a fresh scratch home, so
# settings and saves of the user are never touched.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)

# KELD_BUILD names another build folder of the program (build/test, say).
build="$root/${KELD_BUILD:-build/release}"
keld="$build/app/Keld"
data="$build/demo_data"
if [[ -z "${KELD_BUILD:-}" && ( ! -x "$keld" || ! -d "$data" ) ]]; then
  bash "$root/tools/deps.sh"
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELD_TESTS=OFF
  cmake --build "$root/build/release" -j "$(nproc)"
fi
for tool in Xvfb xdotool import identify; do
  if ! command -v "$tool" >/dev/null; then
    bash "$root/tools/deps.sh"
    break
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/keld-tour.XXXXXX")
xvfb_pid=
keld_pid=
cleanup() {
  if [[ -n "$keld_pid" ]]; then kill "$keld_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- The virtual screen ---------------------------------------------------------------

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 5>&-
for ((i = 0; i < 200; ++i)); do
  [[ -s "$work/display" ]] && break
  sleep 0.05
done
if [[ ! -s "$work/display" ]]; then
  echo "tour: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# ---- Helpers ----------------------------------------------------------------------------

stop_name=start
fail() {
  echo "tour: FAILED at stop '$stop_name': $*" >&2
  if [[ -s "$work/keld.log" ]]; then
    echo "tour: the program's last words:" >&2
    tail -n 20 "$work/keld.log" >&2
  fi
  exit 1
}

# A checksum of the screen's pixels.
screen_sum() {
  import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# Waits until the screen has stood still for a moment (|$2| looks in a row
# alike, 0.2 s apart; 3 unless told), at most |$1| seconds: an animated
# screen never stands still, and is taken as it is then.
settle() {
  local end=$((SECONDS + ${1:-3})) need=${2:-3} still=1 last now
  last=$(screen_sum)
  while ((SECONDS < end)); do
    sleep 0.2
    now=$(screen_sum)
    if [[ "$now" == "$last" ]]; then
      ((++still >= need)) && return 0
    else
      still=1
    fi
    last=$now
  done
  return 0
}

# A full-screen dialog of the front end goes and the next one comes after
# a moment of the bare start-up view: waits until the screen has stood
# still for two seconds, at most ten.
front_end_wait() { settle 10 10; }

# Waits until the screen differs from the sum |$1|, at most |$2| seconds;
# fails the stop otherwise.
changed_from() {
  local before=$1 end=$((SECONDS + ${2:-60}))
  while ((SECONDS < end)); do
    [[ "$(screen_sum)" != "$before" ]] && return 0
    sleep 0.2
  done
  fail "the screen did not change"
}

# The pointer to (x, y) and a click there; the screen is looked at before
# so a caller can wait for its change.
click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.05
  xdotool click "${3:-1}"
}
rclick() { click "$1" "$2" 3; }
key() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 80 "$1"; }
point() { xdotool mousemove --sync "$1" "$2"; }

# Clicks at (x, y) and waits for the screen to change and settle.
click_and_wait() {
  local before
  before=$(screen_sum)
  click "$@"
  changed_from "$before"
  settle
}
key_and_wait() {
  local before
  before=$(screen_sum)
  key "$@"
  changed_from "$before"
  settle
}

# Shoots the stop: the whole screen as OUTDIR/<name>.png, once it has
# stood still; a scene that never stands still is shot as it plays with
# shoot_now.
reached=()
shoot() {
  settle 5 5
  shoot_now
}
shoot_now() {
  import -window root -depth 8 "png24:$out/$stop_name.png" ||
    fail "cannot save the screen"
  reached+=("$stop_name")
  echo "tour: stop ${#reached[@]}: $stop_name"
}

stop() { stop_name=$1; }

# The turn-start briefings stand over the map one after the other: clicks
# on the briefing's face put them away, until the screen no longer changes.
put_away_briefings() {
  for ((n = 0; n < 8; ++n)); do
    before=$(screen_sum)
    click 300 400
    sleep 1
    settle 3
    [[ "$(screen_sum)" == "$before" ]] && break
  done
  return 0
}

# ---- The program ------------------------------------------------------------------------

home="$work/home"
mkdir -p "$home/config/Keld" "$home/documents" "$home/runtime"
chmod 700 "$home/runtime"
# A window of the screen's size; no movies, so the tour goes at its own pace.
# The player has seen the first event movie (movie 4) in an earlier game:
# "ArtData" holds bit m - 2 for each movie m seen, as the program itself
# writes it when a movie ends, so 4 opens the start menu's gallery.
printf '[Configs]\nFullScreen=0\nPlayMovie=0\nArtData=4\n' >"$home/config/Keld/Keld.ini"

keld_window=
start_keld() {
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DOCUMENTS_DIR="$home/documents" \
    XDG_RUNTIME_DIR="$home/runtime" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$keld" --data "$data" "$@" >"$work/keld.log" 2>&1 &
  keld_pid=$!
  keld_window=
  for ((i = 0; i < 600; ++i)); do
    keld_window=$(xdotool search --onlyvisible --name '^Keld$' 2>/dev/null | head -n1 || true)
    [[ -n "$keld_window" ]] && break
    kill -0 "$keld_pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
  done
  [[ -n "$keld_window" ]] || fail "no window titled Keld within a minute"
  xdotool windowmove --sync "$keld_window" 0 0 || true
  xdotool windowfocus --sync "$keld_window" 2>/dev/null || true
}

# Waits for the program to end by itself, at most |$1| tenths of a second.
keld_ended() {
  local limit=${1:-300}
  for ((i = 0; i < limit; ++i)); do
    if ! kill -0 "$keld_pid" 2>/dev/null; then
      wait "$keld_pid" || true
      keld_pid=
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# A stop the tour cannot reach yet: named with the reason, and the tour
# fails at its end.
missed=()
missed_stop() {
  missed+=("$1")
  echo "tour: stop $1 NOT REACHED: $2"
}

# ---- The check at the end ------------------------------------------------------------------

check_pictures() {
  local bad=0 name colours sum
  declare -A seen=()
  for name in "${reached[@]}"; do
    colours=$(identify -format '%k' "$out/$name.png")
    size=$(identify -format '%wx%h' "$out/$name.png")
    if [[ "$size" != 1024x768 ]]; then
      echo "tour: $name.png is $size, not 1024x768" >&2
      bad=1
    fi
    if ((colours <= 16)); then
      echo "tour: $name.png has only $colours colours" >&2
      bad=1
    fi
    sum=$(identify -format '%#' "$out/$name.png")
    if [[ -n "${seen[$sum]:-}" ]]; then
      echo "tour: $name.png is the same picture as ${seen[$sum]}.png" >&2
      bad=1
    fi
    seen[$sum]=$name
  done
  return $bad
}

# ---- The tour -----------------------------------------------------------------------------

# The buttons of the start-up screens (the start menu's rows down the left,
# the bottom row's "決定" and "返回").
menu_row() { echo 200 $((198 + 42 * $1)); }
decide=(796 700)
back=(908 700)

start_keld

stop title
# The logo, then the title: the screen changes twice from the empty one.
first=$(screen_sum)
changed_from "$first" 120
sleep 3
settle 5
shoot

stop start-menu
click_and_wait 512 384
shoot

stop registered-officers
click_and_wait $(menu_row 3)
shoot

stop new-officer
click_and_wait $(menu_row 0)
shoot

# The officer's family and given names ("張", "文"), typed into the name
# fields, then the face button ("變更" beside the face).
click 104 304
type_text "張"
click 192 304
type_text "文"
settle

stop face-chooser
click_and_wait 456 305
front_end_wait
shoot

# The second face of the page is the officer's (a click on its button's
# caption strip under the face); the editor shows again. "決定" registers
# the officer, and the hub's "決定" keeps the registered officers and goes
# back to the start menu.
click_and_wait 252 216
front_end_wait
click_and_wait "${decide[@]}"
front_end_wait
click_and_wait "${decide[@]}"
front_end_wait

stop tutorial
click_and_wait $(menu_row 2)
shoot
click_and_wait "${back[@]}"

stop music-hall
click_and_wait $(menu_row 5)
shoot
click_and_wait "${back[@]}"

stop gallery
click_and_wait $(menu_row 4)
front_end_wait
shoot
click_and_wait "${back[@]}"

stop scenario-choice
click_and_wait $(menu_row 0)
shoot

stop force-menu
click_and_wait 240 198
shoot

# The new forces' slots: the officer registered above may found one.
stop new-force
click_and_wait $(menu_row 2)
front_end_wait
shoot
click_and_wait "${back[@]}"

# The forces' list opens on its map: "一覽" turns to the rows, the first
# row is the player's force, "決定" takes it.
click_and_wait 200 198
click_and_wait 580 688
click_and_wait 300 314
click_and_wait 697 578

stop environment
click_and_wait "${decide[@]}"
shoot

stop confirm
click_and_wait "${decide[@]}"
shoot

stop map
click_and_wait "${decide[@]}"
settle 10
shoot

put_away_briefings

stop command-menu
# The building by the player's first city: its menu, with the diplomacy
# group ("外交") open.
click_and_wait 608 450
click_and_wait 640 573
shoot
key_and_wait Escape

# ---- Orders from the command menu of the player's first city ------------------------------

# The city on the map; its menu's groups stand in one column, each group's
# items in the column beside it.
city=(500 400)
group_x=532
item_x=602
# Group rows: 設施, 軍事, 人材, 計略, 外交, 任免.
g_domestic=410 g_military=438 g_personnel=466 g_stratagem=494 g_diplomacy=522 g_appoint=550

# The order dialog of the item at row |$3| of the group at row |$2|.
order_stop() {
  stop "$1"
  click_and_wait "${city[@]}"
  click_and_wait "$group_x" "$2"
  click_and_wait "$item_x" "$3"
  shoot
}
# Cancels the dialog on top ("中止", or Escape).
cancel() { key_and_wait Escape; }

order_stop commerce "$g_domestic" 438
cancel
order_stop food-trade "$g_domestic" 578
cancel
# The appointments' items stand above the group, ending at its row.
order_stop reward "$g_appoint" 438
cancel
order_stop delegation "$g_appoint" 354
cancel

order_stop sortie "$g_military" 438
# "執行武將": the first two officers of the garrison, "決定"; the board
# stands them on the formation's cells.
stop formation-board
click_and_wait 190 163
click 208 330
sleep 0.5
click 208 354
sleep 0.5
click_and_wait 667 594
shoot
# "執行": the target of the march, picked on the map.
stop march-target
click_and_wait 718 708
shoot
cancel
cancel

order_stop transport "$g_military" 494
cancel
order_stop construction "$g_military" 466
cancel
order_stop search "$g_personnel" 522
cancel
order_stop sow-discord "$g_stratagem" 494
cancel
order_stop gift "$g_diplomacy" 522
cancel

# ---- The panel's menus: 情報, 功能 and ？ ------------------------------------------------

info=(882 27)
functions=(969 27)
helpbutton=(985 70)
# The rows of the menus they open.
info_item() { echo 894 $((74 + 24 * $1)); }
function_item() { echo 974 $((74 + 24 * $1)); }

# 全勢力: the forces' map, "一覽" to its rows, the first row's force.
stop force-info
click_and_wait "${info[@]}"
click_and_wait $(info_item 1)
click_and_wait 668 695
click_and_wait 300 314
shoot
cancel
cancel

# 全武將: the officers' list, then the first officer's information.
stop person-list
click_and_wait "${info[@]}"
click_and_wait $(info_item 6)
shoot
stop person-info
click_and_wait 300 314
shoot
cancel
cancel

stop progress-log
click_and_wait "${info[@]}"
click_and_wait $(info_item 8)
shoot
cancel

stop help
click_and_wait "${helpbutton[@]}"
click_and_wait 972 141
shoot
cancel

stop about
click_and_wait "${helpbutton[@]}"
click_and_wait 972 177
shoot
cancel

stop options
click_and_wait "${functions[@]}"
click_and_wait $(function_item 2)
shoot
cancel

stop save
click_and_wait "${functions[@]}"
click_and_wait $(function_item 0)
shoot
cancel

stop load
click_and_wait "${functions[@]}"
click_and_wait $(function_item 1)
shoot
cancel

stop turn-execution
# The panel's "進行" and yes to its question; the turn's banner and days.
click_and_wait 972 692
click_and_wait 460 402
shoot

# ---- Reading the screen -----------------------------------------------------------------

# The mean of the bytes of row |$2|, from its left edge to x = 300, of a
# raw RGB frame of the screen, |$1|: the part of the screen that neither
# the panel nor a dialog covers.
row_mean() {
  tail -c +$(($2 * 1024 * 3 + 1)) "$1" | head -c $((300 * 3)) | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; ++i) s += $i; n += NF } END { print int(s / n) }'
}
# How much brighter than the map above it the season change's wipe lights
# the frame |$1|: it lays a bright band across the whole screen, rows 320 to
# 447, edged with light lines; about 0 where it shows none.
band_light() {
  local above top bottom
  above=$(row_mean "$1" 300)
  top=$(row_mean "$1" 321)
  bottom=$(row_mean "$1" 446)
  echo $(((top < bottom ? top : bottom) - above))
}
# The pixel (|$2|, |$3|) of the raw RGB frame |$1| as #RRGGBB.
frame_pixel() {
  tail -c +$((($3 * 1024 + $2) * 3 + 1)) "$1" | head -c 3 | od -An -v -tu1 |
    awk '{ printf "#%02X%02X%02X", $1, $2, $3 }'
}
# The end-turn question over the map in the frame |$1|: its box's cream
# corners, its grey "是" and its red "否".
question_shown() {
  [[ "$(frame_pixel "$1" 345 312)" == "#FFFFCD" && "$(frame_pixel "$1" 684 458)" == "#FFFFCD" &&
    "$(frame_pixel "$1" 420 415)" == "#313131" && "$(frame_pixel "$1" 530 415)" == "#620000" ]]
}
# The panel's "進行" in the frame |$1|, in either of the looks it glows
# between: the player's turn waits, perhaps behind a narration.
proceed_shown() {
  local look
  look=$(frame_pixel "$1" 950 705)
  [[ "$look" == "#943129" || "$look" == "#732920" ]]
}
# What the frame |$1| shows: the mean brightness and the blue less the red
# of the strip along its left edge, the spread of a patch at its upper left
# and the mean of the whole screen. The scenes darken the map behind them,
# each with its own veil: the zoom-in battle to about a third of the map's
# brightness, the duel to about a half and blue; the audience hall lies on
# a plain ground, so the patch is flat there.
read_looks() {
  read -r strip tint patch whole < <(
    convert -size 1024x768 -depth 8 "rgb:$1" \
      \( +clone -crop 20x360+2+110 +repage -format '%[fx:mean] %[fx:mean.b-mean.r] ' -write info: +delete \) \
      \( +clone -crop 160x180+0+100 +repage -format '%[fx:standard_deviation] ' -write info: +delete \) \
      -format '%[fx:mean]\n' info:
  )
}
# The scene on the screen, against the strip's brightness on the map:
# audience, duel, zoom-in, dimmed (the map behind a dialog, or a scene
# fading), or map.
scene_of() {
  awk -v s="$strip" -v t="$tint" -v p="$patch" -v w="$whole" -v m="$1" 'BEGIN {
    if (p < 0.005 && w < 0.3) print "audience"
    else if (w > 0.15 && s < 0.7 * m && t > 0.11) print "duel"
    else if (w > 0.15 && s < 0.45 * m) print "zoom-in"
    else if (s < 0.7 * m) print "dimmed"
    else print "map"
  }'
}
# Saves the raw frame |$1| as the stop's picture.
shoot_frame() {
  convert -size 1024x768 -depth 8 "rgb:$1" "png24:$out/$stop_name.png" ||
    fail "cannot save the screen"
  reached+=("$stop_name")
  echo "tour: stop ${#reached[@]}: $stop_name"
}

# ---- A new game in a new run of the program ---------------------------------------------

# Scenario |$1| of the start-up's list, played as the first force of its
# list, in a new run of the program, so that its days go the same way in
# every tour; the turn-start briefings are put away, as above.
new_game() {
  restart_at_start_menu
  click_and_wait $(menu_row 0)
  front_end_wait
  click_and_wait 240 $((198 + 42 * $1))
  front_end_wait
  click_and_wait 200 198
  click_and_wait 580 688
  click_and_wait 300 314
  click_and_wait 697 578
  front_end_wait
  click_and_wait "${decide[@]}"
  front_end_wait
  click_and_wait "${decide[@]}"
  front_end_wait
  click_and_wait "${decide[@]}"
  settle 10
  put_away_briefings
}

# A new run of the program, at its start menu.
restart_at_start_menu() {
  kill "$keld_pid" 2>/dev/null || true
  wait "$keld_pid" 2>/dev/null || true
  start_keld
  first=$(screen_sum)
  changed_from "$first" 120
  sleep 3
  settle 5
  click_and_wait 512 384
}

# ---- Playing the days ------------------------------------------------------------------

# The treatment dialog over the map in the frame |$1| (a captive to judge,
# a free officer found, one who asks to serve): its frame's gold rings at
# the upper corners and its two answer buttons, the grey and the red.
treatment_shown() {
  [[ "$(frame_pixel "$1" 257 258)" == "#FFCD62" && "$(frame_pixel "$1" 624 258)" == "#FFCD62" &&
    "$(frame_pixel "$1" 540 478)" == "#313131" && "$(frame_pixel "$1" 630 478)" == "#620000" ]]
}
# The captive's treatment dialog in the frame |$1|: its explanation line,
# "處遇俘虜。", the shortest of the three, has its box's light left edge at
# x = 412, where the others' boxes are filled.
captive_shown() {
  treatment_shown "$1" && [[ "$(frame_pixel "$1" 412 745)" == "#DEDEDE" ]]
}

# Plays the game's turns for at most |$1| seconds, frame by frame, from
# the question after "進行" on. Each frame (a raw RGB file) goes first to
# the caller's look_at FRAME, which answers 0 to go on, 1 when it has
# seen what it waits for (the play ends) and 2 when it has acted on the
# frame itself. The question gets its "是". While the turn waits, every
# moment the tour tries its "進行" and then what may stand in front of it,
# each a click: a narration's text, a message, an answer's first button
# (with Escape after it, in case the click opened a menu on the map
# instead). While the panel is away, the days play and nothing is clicked,
# unless the screen stands still: something waits for the player.
play_days() {
  local end=$((SECONDS + $1)) frames="$work/frames" n last_sum= sum still_since=$SECONDS
  local acted=$SECONDS action=0 seen
  mkdir -p "$frames"
  for ((n = 0; SECONDS < end; ++n)); do
    frame="$frames/$((n % 8)).rgb"
    import -window root -depth 8 "rgb:$frame" 2>/dev/null || continue
    seen=0
    look_at "$frame" || seen=$?
    ((seen == 1)) && return 0
    ((seen == 2)) && continue
    sum=$(md5sum <"$frame")
    if [[ "$sum" != "$last_sum" ]]; then
      last_sum=$sum
      still_since=$SECONDS
    fi
    if question_shown "$frame"; then
      click 458 404
      acted=$SECONDS
      continue
    fi
    ((SECONDS - acted < 2)) && continue
    if ! proceed_shown "$frame" && ((SECONDS - still_since < 2)); then
      continue
    fi
    acted=$SECONDS
    case $((action++ % 4)) in
      0) proceed_shown "$frame" && click 972 692 ;;
      1) click 600 400 ;;
      2) click 520 555 ;;
      3) click 565 490 ;;
    esac
    sleep 0.3
    ((action % 4 == 1)) || key Escape
  done
  return 0
}

# ---- The war front: a battle, a duel, a captive, an envoy and the change of season --------

# The war front, the fourth scenario: the first realm's unit stands two
# squares from the second realm's army, which has orders to attack it, and
# from its ruler's small guard; the realm's second unit stands two squares
# from the guard, which has orders to attack it; each unit's plate stands
# clear of the others' and of the cities' and buildings', as the tour's
# picture of the war front shows. The player orders the second unit to attack the
# guard, the first to attack the army, and sends a gift to the nearest
# realm; the turns' days bring the army's challenge to a duel, the
# close-up of the first unit's volleys, the ruler taken when his guard
# falls to the second unit (judged by the player at the turn's end) and
# the envoy's audience; the second turn ends on the first of summer, and
# the new season comes over the map.
new_game 3

# The panel's unit list ("部隊") scrolls the map to the player's first
# unit. The four units stand in two rows, each plate clear of the others:
# the guard left of the first unit, the second unit left of the army
# below them. A click on a unit's figures brings its menu, "攻擊" its first
# item, or, where more stand on the spot, first the pick list of what
# stands there, the unit first. Its target is picked on the map: the first
# click shows it, the second takes it. Then the policy's "執行"; the
# leader's answer goes by itself. The second unit's figures and the
# guard's stand alone.
click_and_wait 984 224
click_and_wait 940 340
stop war-front
shoot
click_and_wait 378 440
click_and_wait 410 450
for ((n = 0; n < 2; ++n)); do
  click_and_wait 368 372
done
click_and_wait 565 566
sleep 3
settle 3
# The first unit's figure stands above the army's, which stands alone; the
# city behind it shares the spot.
click_and_wait 492 368
click_and_wait 550 390
click_and_wait 525 378
click_and_wait 500 455
click_and_wait 500 455
click_and_wait 565 566
sleep 3
settle 3

# The gift: the panel's list of buildings ("設施") brings the first city
# back; its "外交" group, "贈與"; the force ("對象勢力") from the forces'
# rows, nearest first; the least funds ("資金", the number entry's Enter);
# "執行".
click_and_wait 930 283
click_and_wait 930 318
click_and_wait "${city[@]}"
click_and_wait "$group_x" "$g_diplomacy"
click_and_wait "$item_x" 522
click_and_wait 352 283
click_and_wait 668 695
click_and_wait 300 314
click_and_wait 338 451
key_and_wait Return
click_and_wait 550 588
sleep 3
settle 3

# "進行": its question waits for the yes that starts the days.
click_and_wait 972 692

# Each scene is shot the first time it has played for a moment (the
# zoom-in's volleys, the duelists meeting, the envoy's greeting); the
# change of season at the last bright frame of its wipe across the map,
# when the summer emblem, the new date and the summer land already show
# (its last slides only fade it). The treatment dialog of the captive
# ruler is shot as it stands, then the player releases him ("解放"); any
# other treatment dialog (a free officer found) gets its first button too.
declare -A shot_at=([zoom-in]=2 [duel]=8 [audience]=3)
declare -A stop_of=([zoom-in]=zoom-in-battle [duel]=duel [audience]=envoy-audience)
declare -A witnessed=()
map_strip=
last_kind=
held=0
since=$SECONDS
season_seen=
captive_seen=
look_at() {
  local kind
  if treatment_shown "$1"; then
    if [[ -z "$captive_seen" ]] && captive_shown "$1"; then
      stop captive-decision
      shoot_frame "$1"
      captive_seen=shot
    fi
    click 565 490
    sleep 1
    return 2
  fi
  if (($(band_light "$1") >= 60)); then
    cp "$1" "$work/season.rgb"
    season_seen=1
    return 2
  fi
  if [[ "$season_seen" == 1 ]]; then
    stop season-change
    shoot_frame "$work/season.rgb"
    season_seen=shot
  fi
  if [[ -n "${witnessed[zoom-in]:-}" && -n "${witnessed[duel]:-}" &&
    -n "${witnessed[audience]:-}" && "$season_seen" == shot && -n "$captive_seen" ]]; then
    return 1
  fi
  read_looks "$1"
  [[ -n "$map_strip" ]] || map_strip=$strip
  kind=$(scene_of "$map_strip")
  if [[ "$kind" == map ]] && awk -v w="$whole" 'BEGIN { exit !(w > 0.28) }'; then
    map_strip=$strip
  fi
  if [[ "$kind" == "$last_kind" ]]; then ((++held)); else held=0 since=$SECONDS; fi
  last_kind=$kind
  if [[ -n "${shot_at[$kind]:-}" && -z "${witnessed[$kind]:-}" ]] && ((held >= 5)) &&
    ((SECONDS - since >= ${shot_at[$kind]})); then
    witnessed[$kind]=1
    stop "${stop_of[$kind]}"
    shoot_frame "$1"
  fi
  return 0
}
play_days 900
for kind in zoom-in duel audience; do
  if [[ -z "${witnessed[$kind]:-}" ]]; then
    missed_stop "${stop_of[$kind]}" "not seen in the war front's first turns"
  fi
done
if [[ -z "$captive_seen" ]]; then
  missed_stop captive-decision "the guard's ruler was not brought before the player in the war front's first turns"
fi
if [[ "$season_seen" != shot ]]; then
  missed_stop season-change "no change of season showed in the war front's first turns"
fi

# ---- The last stand: the ending ---------------------------------------------------------

# The last stand, the fifth scenario: the first realm holds the land but
# for the second realm's ruler, who rides with a small guard two squares
# from its unit, each with orders to attack the other. The first turn's
# days beat the guard and take him, who has no city to flee to, and his
# realm ends; the next turn finds the first realm alone, and the ending
# begins: its
# first words, the unification, stand over the ending's dark view. From
# then on the tour plays the ending itself, once its screen has stood still
# for a moment (or a few seconds have passed): the state titles' list (its
# purple ground, its rows in a navy frame) gets a click on its first row,
# and the question after it ("以「...」為國號建國嗎?", its cream box, grey
# "是" and red "否") its yes; the narrations and the ruler's words go with
# Enter, and the pages over the dark view end by themselves. The officers'
# list, for the first post, stands on the same ground in a wider frame, the
# face of the officer under the pointer at its left: it is shot as it
# stands. Before the turn, the panel's unit list scrolls the map to the
# first realm's unit, the guard left of it, each plate clear of the other's.
new_game 4
click_and_wait 984 224
click_and_wait 940 340
stop last-stand
shoot
click_and_wait 972 692
ending_seen=
ending_sum=
ending_still=0
ending_acted=$SECONDS
titles_shown() {
  [[ "$(frame_pixel "$1" 10 10)" == "#310062" && "$(frame_pixel "$1" 200 600)" == "#310062" &&
    "$(frame_pixel "$1" 340 310)" == "#000031" ]]
}
officers_shown() {
  [[ "$(frame_pixel "$1" 10 10)" == "#310062" && "$(frame_pixel "$1" 200 600)" == "#000031" ]]
}
title_question_shown() {
  [[ "$(frame_pixel "$1" 340 310)" == "#FFFFCD" && "$(frame_pixel "$1" 440 415)" == "#313131" &&
    "$(frame_pixel "$1" 600 415)" == "#620000" ]]
}
look_at() {
  local sum
  if [[ -z "$ending_seen" ]]; then
    if [[ "$(frame_pixel "$1" 10 10)" == "#080808" && "$(frame_pixel "$1" 200 600)" == "#080808" &&
      "$(frame_pixel "$1" 600 440)" == "#FFFFCD" ]]; then
      ending_seen=1
      return 2
    fi
    if treatment_shown "$1"; then
      click 565 490
      sleep 1
      return 2
    fi
    return 0
  fi
  # A narration's mark blinks: a screen that changes still gets its answer
  # after a few seconds.
  sum=$(md5sum <"$1")
  if [[ "$sum" != "$ending_sum" ]]; then
    ending_sum=$sum
    ending_still=0
  fi
  ((++ending_still >= 5 || SECONDS - ending_acted >= 4)) || return 2
  ending_still=0
  ending_acted=$SECONDS
  if officers_shown "$1"; then
    stop ending
    shoot_frame "$1"
    return 1
  elif titles_shown "$1"; then
    click 511 269
  elif title_question_shown "$1"; then
    click 469 403
  else
    key Return
  fi
  sleep 0.5
  return 2
}
play_days 900
[[ "$stop_name" == ending ]] || missed_stop ending "the last stand did not end the game in the officers' list"

# ---- A computer realm's urge to submit, answered -----------------------------------------

# The demo's saved game (Savedata/D_Sav001.QV of the demo data): the first
# scenario's game of the sixth realm, started half a year before the
# scenario's date (envoys set out only that long after a game's start),
# the fifth realm standing high above it and on bad terms with it. It goes
# into the scratch home's save folder and is loaded in a new run of the
# program from the start menu's "載入遊戲", where it stands in the load
# screen's second row (slot 1). The turn ends with "進行"; the fifth
# realm's envoy comes and urges the realm to submit. The answer dialog in
# the envoy's hall (its frame's gold rings at the left and right of its
# top and its left edge, its grey "允諾" and red "拒絕") is shot once it
# has stood for a moment, and the player refuses.
stop proposal-answer
saves="$home/documents/Vesk/Keld Rm/Savedata"
mkdir -p "$saves"
cp "$data/Savedata/D_Sav001.QV" "$saves/" || fail "the demo data has no saved game"
restart_at_start_menu
click_and_wait $(menu_row 1)
front_end_wait
click_and_wait 500 228
settle 10
# The briefing's narration over the map ("...請下達命令。") goes with a
# click on its box (a click beside it would open the menu of what stands
# there), then "進行" is pressed until its question stands.
for ((n = 0; n < 20; ++n)); do
  import -window root -depth 8 "rgb:$work/now.rgb" 2>/dev/null || continue
  question_shown "$work/now.rgb" && break
  if [[ "$(frame_pixel "$work/now.rgb" 300 340)" == "#FFFFCD" &&
    "$(frame_pixel "$work/now.rgb" 700 430)" == "#FFFFCD" ]]; then
    click 500 390
  elif proceed_shown "$work/now.rgb"; then
    click 972 692
  fi
  sleep 1
done
((n < 20)) || fail "no question after the loaded game's \"進行\""
answer_shown() {
  [[ "$(frame_pixel "$1" 250 262)" == "#FFCD62" && "$(frame_pixel "$1" 632 262)" == "#FFCD62" &&
    "$(frame_pixel "$1" 249 365)" == "#FFCD62" && "$(frame_pixel "$1" 560 500)" == "#313131" &&
    "$(frame_pixel "$1" 650 500)" == "#620000" ]]
}
answer_held=0
answered=
look_at() {
  if answer_shown "$1"; then
    if ((++answer_held >= 5)); then
      shoot_frame "$1"
      click 662 488
      answered=1
      return 1
    fi
    return 2
  fi
  answer_held=0
  if treatment_shown "$1"; then
    click 565 490
    sleep 1
    return 2
  fi
  return 0
}
play_days 300
if [[ -n "$answered" ]]; then
  # The refusal takes the dialog away.
  for ((n = 0; n < 100; ++n)); do
    import -window root -depth 8 "rgb:$work/after.rgb" 2>/dev/null || continue
    answer_shown "$work/after.rgb" || break
    sleep 0.2
  done
  ((n < 100)) || fail "the answer dialog stayed after its \"拒絕\""
else
  missed_stop proposal-answer "no envoy's proposal came in the loaded game's first turn"
fi

kill "$keld_pid" 2>/dev/null || true
keld_pid=

status=0
check_pictures || status=1
echo "tour: ${#reached[@]} stops reached, ${#missed[@]} not reached"
if ((${#missed[@]})); then
  echo "tour: not reached: ${missed[*]}"
  status=1
fi
exit $status

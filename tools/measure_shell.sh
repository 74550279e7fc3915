#!/usr/bin/env bash
# Measures the game against the settings program Config in one run, each
# pinned to a core of its own, on one Xvfb display: how long until the first
# picture, how much of a core each uses while idle (the game on its title,
# its start menu and its map), how long a close takes
# and how much memory each holds. Every figure is printed with its ratio to
# Config's, so that a slow or busy machine moves both alike.
#
#   tools/measure_shell.sh [--build DIR] [--cores A,B] [--idle SECONDS]
#
# DIR is an optimised build (default build/release: tools/run.sh makes it);
# the game runs on that build's demo data. The cores default to 6,7. Needs
# Xvfb, xdotool, ImageMagick's import and python3 (which reads the screen
# through libX11). It is a measuring tool, not a test: nothing here is part
# of the suite.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
cores=6,7
idle=10
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--cores A,B] [--idle SECONDS]" >&2; exit 2 ;;
  esac
done
keld_core=${cores%,*}
config_core=${cores#*,}
keld=$build/app/Keld
config=$build/config/Config
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[ -x "$keld" ] && [ -x "$config" ] || { echo "no Keld or Config under $build" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  for pid in ${keld_pid:-} ${config_pid:-}; do kill "$pid" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
# Every run starts from nothing of its own: no options, no saves, no lock.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export XDG_DOCUMENTS_DIR=$work/documents
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_DOCUMENTS_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
sleep 1

tick=$(getconf CLK_TCK)
now() { date +%s.%N; }
# User and system ticks of a process (all its threads).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Resident memory in MiB, and the proportional share of it.
rss() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
pss() { awk '/^Pss:/ {printf "%.1f", $2 / 1024}' "/proc/$1/smaps_rollup"; }
# Seconds from |start| until the screen first shows a picture: anything
# brighter than the near-black the game's screen starts filled with. The
# root window is read through Xlib every few milliseconds.
first_picture() {
  python3 - "$1" <<'EOF'
import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]
start = float(sys.argv[1])
d = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(d)
while time.time() - start < 60:
    image = x.XGetImage(d, root, 0, 0, 1024, 768, 0xFFFFFFFF, 2)
    if image:
        pixels = ctypes.cast(image, ctypes.POINTER(XImage)).contents.data
        lit = max(ctypes.string_at(pixels, 1024 * 768 * 4)) > 24
        x.XFree(pixels)
        x.XFree(image)
        if lit:
            print(f"{time.time() - start:.2f}")
            sys.exit(0)
    time.sleep(0.005)
print("nan")
EOF
}
# Percent of one core over |idle| seconds.
idle_cpu() {
  local pid=$1 before after
  before=$(ticks "$pid")
  sleep "$idle"
  after=$(ticks "$pid")
  python3 -c "print(f'{100.0 * ($after - $before) / $tick / $idle:.1f}')"
}
# Seconds until the process ends (at most a minute).
until_gone() {
  local pid=$1 start=$2
  for _ in $(seq 1 6000); do
    # Ended: gone, or a zombie this script has not reaped yet.
    if [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || echo Z)" = Z ]; then
      python3 -c "print(f'{$(now) - $start:.2f}')"
      return
    fi
    sleep 0.01
  done
  echo nan
}
# The window system's close request (the close box) to the program's window.
close_box() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_char * 96)]
d = x.XOpenDisplay(None)
window = int(sys.argv[1])
e = ClientMessage()
e.type = 33
e.window = window
e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.format = 32
e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
x.XFlush(d)
EOF
}
window_of() { xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1; }
# A checksum of the screen's pixels.
screen_sum() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# Until the screen stood still for a moment (two equal looks in a row), at
# most |$1| seconds.
settle() {
  local end=$((SECONDS + ${1:-3})) last now
  last=$(screen_sum)
  while ((SECONDS < end)); do
    sleep 0.2
    now=$(screen_sum)
    [[ "$now" == "$last" ]] && return 0
    last=$now
  done
}
# A click at (x, y), then until the screen changed (at most 30 seconds) and
# settled: the way to the map goes as fast as the game answers.
click_and_wait() {
  local before end
  before=$(screen_sum)
  xdotool mousemove --sync "$1" "$2"
  sleep 0.05
  xdotool click 1
  end=$((SECONDS + 30))
  while ((SECONDS < end)) && [[ "$(screen_sum)" == "$before" ]]; do sleep 0.2; done
  settle
}
ratio() { python3 -c "a, b = '$1', '$2'; print('-' if 'nan' in (a, b) or float(b) == 0 else f'{float(a) / float(b):.2f}x')"; }

# --- Config ---------------------------------------------------------------
start=$(now)
taskset -c "$config_core" "$config" >"$work/config.log" 2>&1 &
config_pid=$!
config_first=$(first_picture "$start")
sleep 2
config_idle=$(idle_cpu "$config_pid")
config_rss=$(rss "$config_pid")
config_pss=$(pss "$config_pid")
config_window=$(window_of "$config_pid")
start=$(now)
close_box "$config_window"
config_exit=$(until_gone "$config_pid" "$start")
config_pid=

# --- Keld -----------------------------------------------------------------
start=$(now)
taskset -c "$keld_core" "$keld" >"$work/keld.log" 2>&1 &
keld_pid=$!
keld_first=$(first_picture "$start")
keld_window=$(window_of "$keld_pid")
# The opening movies play to their end (a first start cannot cut the first
# two short); the title follows.
sleep "${TITLE_WAIT:-14}"
title_idle=$(idle_cpu "$keld_pid")
title_rss=$(rss "$keld_pid")
title_pss=$(pss "$keld_pid")
# The close box asks over the title; Enter answers its first button, "yes".
close_box "$keld_window"
sleep 1.5
start=$(now)
xdotool key --window "$keld_window" Return
keld_exit=$(until_gone "$keld_pid" "$start")
keld_pid=
# A second start, for the start menu (where a dialog bars the close box):
# a click on the title opens it.
rm -rf "${XDG_RUNTIME_DIR:?}"/*
taskset -c "$keld_core" "$keld" >>"$work/keld.log" 2>&1 &
keld_pid=$!
keld_window=$(window_of "$keld_pid")
sleep "${TITLE_WAIT:-14}"
xdotool mousemove --window "$keld_window" 512 384 click 1
sleep 4
menu_idle=$(idle_cpu "$keld_pid")
menu_rss=$(rss "$keld_pid")
# On to the map as a player goes there (the start menu's new game, the
# first scenario, the first force, then "決定" three times); the turn's
# briefings over the map are clicked away.
decide=(796 700)
for point in "200 198" "240 198" "200 198" "580 688" "300 314" "697 578"; do
  click_and_wait $point
done
for _ in 1 2 3; do click_and_wait "${decide[@]}"; done
settle 10
for _ in 1 2 3 4 5 6 7 8; do
  before=$(screen_sum)
  xdotool mousemove --sync 300 400 click 1
  sleep 1
  settle 3
  [[ "$(screen_sum)" == "$before" ]] && break
done
sleep 2
map_idle=$(idle_cpu "$keld_pid")
map_rss=$(rss "$keld_pid")
kill "$keld_pid"
keld_pid=
# The logo's end: a fade out and in at 100 ms frames and its two seconds.
logo_end=3.2
after_logo=$(python3 -c "print(f'{$keld_exit - $logo_end:.2f}')")

printf '%-34s %10s %10s %8s\n' figure Keld Config ratio
row() { printf '%-34s %10s %10s %8s\n' "$1" "$2" "$3" "$(ratio "$2" "$3")"; }
row "first picture (s)" "$keld_first" "$config_first"
row "idle, title (% of a core)" "$title_idle" "$config_idle"
row "idle, start menu (% of a core)" "$menu_idle" "$config_idle"
row "idle, map (% of a core)" "$map_idle" "$config_idle"
row "close to end (s)" "$keld_exit" "$config_exit"
printf '%-34s %10s %10s\n' "  of it after the logo's end (s)" "$after_logo" "-"
row "resident, title (MiB)" "$title_rss" "$config_rss"
row "resident, start menu (MiB)" "$menu_rss" "$config_rss"
row "resident, map (MiB)" "$map_rss" "$config_rss"
row "proportional share, title (MiB)" "$title_pss" "$config_pss"

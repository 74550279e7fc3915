#!/usr/bin/env bash
# Measures the game against the settings program Config in one run on one
# Xvfb display, each program pinned to a core of its own: how long until
# the first picture after exec, how much of a core each uses while idle
# (the game on its title, its start menu and its map), how long the game
# takes from the quit answer to the end of its process (and how much of it
# comes after the logo's end), and how much memory each holds. Each figure
# is the median of the rounds (three by default) and is printed with its
# ratio to Config's, so that a slow or busy machine moves both alike, and
# beside the goal it has.
#
#   tools/measure_shell.sh [--build DIR] [--before DIR] [--cores GAME,CONFIG]
#                          [--helpers CPUS] [--idle SECONDS] [--rounds N]
#                          [--out DIR]
#
# DIR is an optimised build (default build/release: tools/run.sh makes it);
# its game runs on its own demo data. --before names the optimised build of
# an earlier tree: its game is measured in the same rounds, turn about with
# this one, and its Config is the peer of both columns (the same program on
# both sides of every ratio). The games run on core 6 and Config on core 7
# by default; Xvfb and this script's own readers of the screen run on the
# helper cores (default 2-5). The load of the machine at the start and the
# end is printed (uptime), and OUT (default DIR/measure) keeps a picture of
# each map reached, the game's smaps there and what its memory on the map
# is made of. Needs Xvfb, xdotool, ImageMagick's import and python3 (which
# reads the screen through libX11). It is a measuring tool, not a test:
# nothing here is part of the suite.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
before=
cores=6,7
helpers=2-5
idle=10
rounds=3
out=
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --helpers) helpers=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *)
      echo "usage: $0 [--build DIR] [--before DIR] [--cores GAME,CONFIG] [--helpers CPUS]" \
        "[--idle SECONDS] [--rounds N] [--out DIR]" >&2
      exit 2
      ;;
  esac
done
keld_core=${cores%,*}
config_core=${cores#*,}
out=${out:-$build/measure}
for tool in Xvfb xdotool import python3 taskset; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
builds=(after)
declare -A dir=([after]=$build)
if [ -n "$before" ]; then
  builds=(before after)
  dir[before]=$before
fi
for b in "${builds[@]}"; do
  [ -x "${dir[$b]}/app/Keld" ] && [ -x "${dir[$b]}/config/Config" ] ||
    { echo "no Keld or Config under ${dir[$b]}" >&2; exit 1; }
done
# The peer: the earlier tree's Config when there is one.
config=${dir[${builds[0]}]}/config/Config
mkdir -p "$out"
# This script and everything it starts stay off the measured cores.
taskset -pc "$helpers" $$ >/dev/null

work=$(mktemp -d)
results=$work/results
: >"$results"
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 5>&-
for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
cleanup() {
  for pid in ${keld_pid:-} ${config_pid:-}; do kill "$pid" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=:$(cat "$work/display")
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Every start begins from nothing of its own: no options, no saves, no
# lock, no movie seen.
fresh_home() {
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
  export XDG_DOCUMENTS_DIR=$home/documents
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_DOCUMENTS_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# The screen's reader: the first picture after a start, the frames from the
# quit answer to the end of the process, and the close box.
cat >"$work/screen.py" <<'EOF'
import ctypes, hashlib, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_char * 96)]
d = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(d)
# Bytes up to 24 are the near-black the screens start filled with.
dark = bytes(0 if v <= 24 else 1 for v in range(256))

def grab():
    image = x.XGetImage(d, root, 0, 0, 1024, 768, 0xFFFFFFFF, 2)
    if not image:
        return None
    pixels = ctypes.cast(image, ctypes.POINTER(XImage)).contents.data
    data = ctypes.string_at(pixels, 1024 * 768 * 4)
    x.XFree(pixels)
    x.XFree(image)
    return data

# Each pixel is four bytes, blue, green, red and a fourth that the screen
# does not show (an OpenGL present fills it).
def lit(data):
    return b"\x01" in (data[0::4] + data[1::4] + data[2::4]).translate(dark)

def ended(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True

command = sys.argv[1]
if command == "first":
    # Seconds from the start until the screen first shows a picture.
    start = float(sys.argv[2])
    while time.time() - start < 60:
        data = grab()
        if data and lit(data):
            print(f"{time.time() - start:.2f}")
            sys.exit(0)
        time.sleep(0.005)
    print("nan")
elif command == "exit":
    # Seconds from the quit answer to the end of the process, and of them
    # those after the logo's end: the logo is the last picture the screen
    # held before the end, and it ends |hold| seconds after it was whole.
    pid, start, hold = sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
    frames = []
    end = float("nan")
    while time.time() - start < 60:
        now = time.time()
        if ended(pid):
            end = now
            break
        data = grab()
        if data and lit(data):
            frames.append((now, hashlib.md5(data).digest()))
        time.sleep(0.005)
    if not frames or end != end:
        print("nan nan")
        sys.exit(0)
    first = len(frames) - 1
    while first > 0 and frames[first - 1][1] == frames[-1][1]:
        first -= 1
    print(f"{end - start:.2f} {end - (frames[first][0] + hold):.2f}")
elif command == "close":
    # The window system's close request (the close box) to the window.
    e = ClientMessage()
    e.type = 33
    e.window = int(sys.argv[2])
    e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.format = 32
    e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, e.window, 0, 0, ctypes.byref(e))
    x.XFlush(d)
EOF
screen() { python3 "$work/screen.py" "$@"; }

tick=$(getconf CLK_TCK)
now() { date +%s.%N; }
# User and system ticks of a process (all its threads). Each of these reads
# gives nan for a process that is gone.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo nan; }
# Resident memory in MiB, and the proportional share of it.
rss() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo nan; }
pss() { awk '/^Pss:/ {printf "%.1f", $2 / 1024}' "/proc/$1/smaps_rollup" 2>/dev/null || echo nan; }
# Percent of one core over |idle| seconds.
idle_cpu() {
  local pid=$1 first last
  first=$(ticks "$pid")
  sleep "$idle"
  last=$(ticks "$pid")
  python3 -c "a, b = float('$first'), float('$last'); print(f'{100.0 * (b - a) / $tick / $idle:.1f}')"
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
  local first end
  first=$(screen_sum)
  xdotool mousemove --sync "$1" "$2"
  sleep 0.05
  xdotool click 1
  end=$((SECONDS + 30))
  while ((SECONDS < end)) && [[ "$(screen_sum)" == "$first" ]]; do sleep 0.2; done
  settle
}
# What the memory of process |$1| is made of, in MiB resident, largest first.
memory_parts() {
  python3 - "$1" <<'EOF'
import collections, re, sys
groups = [("Mesa (OpenGL)", r"mesa|gallium|_dri\.so|libGL|libEGL|libglapi|LLVM|libvulkan"),
          ("FFmpeg", r"libav|libsw|libpostproc"), ("SDL", r"libSDL2"),
          ("the game's libraries", r"libKelCalc|libVeskGrpX|libveskwma|libveskds|libVeskMPEG|libkeldplatform"),
          ("C++ and C runtime", r"libstdc\+\+|libc\.so|libm\.so|libgcc|ld-linux"),
          ("X11 and sound libraries", r"libX|libxcb|libasound|libpulse|libwayland|libdecor"),
          ("the game's data files, read where they lie (pictures, glyphs)", r"\.[qQ][vV]$")]
parts = collections.Counter()
name = ""
with open(f"/proc/{sys.argv[1]}/smaps") as f:
    for line in f:
        head = line.split()
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            name = head[5] if len(head) > 5 else "[anonymous]"
            continue
        if head[0] == "Rss:":
            kind = name
            if name.endswith("/Keld"):
                kind = "the program"
            elif name.startswith("/SYSV"):
                kind = "shared with the X server (the window's picture)"
            elif name.startswith("/"):
                kind = "other libraries and files"
                for label, pattern in groups:
                    if re.search(pattern, name):
                        kind = label
                        break
            elif name == "[anonymous]":
                kind = "anonymous (the heap's large blocks, pictures, buffers)"
            parts[kind] += int(head[1])
for kind, kib in parts.most_common():
    print(f"  {kib / 1024:7.1f}  {kind}")
print(f"  {sum(parts.values()) / 1024:7.1f}  in all")
EOF
}
record() { echo "$1 $2 $3" >>"$results"; }

# --- One round --------------------------------------------------------------
measure_config() {
  local start
  fresh_home
  start=$(now)
  taskset -c "$config_core" "$config" >>"$work/config.log" 2>&1 &
  config_pid=$!
  record config first "$(screen "first" "$start")"
  sleep 2
  record config idle "$(idle_cpu "$config_pid")"
  record config rss "$(rss "$config_pid")"
  record config pss "$(pss "$config_pid")"
  start=$(now)
  screen close "$(window_of "$config_pid")"
  record config exit "$(until_gone "$config_pid" "$start")"
  wait "$config_pid" || true
  config_pid=
}

# The game from its start to its title, and the close there: the close box
# asks over the title, and Enter answers its first button, "yes".
measure_title() {
  local b=$1 round=$2 start window exit_times
  fresh_home
  start=$(now)
  taskset -c "$keld_core" "${dir[$b]}/app/Keld" >>"$work/keld-$b.log" 2>&1 &
  keld_pid=$!
  record "$b" first "$(screen first "$start")"
  window=$(window_of "$keld_pid")
  # The opening movies play to their end (a first start cannot cut the
  # first two short); the title follows.
  sleep "${TITLE_WAIT:-14}"
  record "$b" title_idle "$(idle_cpu "$keld_pid")"
  record "$b" title_rss "$(rss "$keld_pid")"
  record "$b" title_pss "$(pss "$keld_pid")"
  screen close "$window"
  sleep 1.5
  start=$(now)
  xdotool key --window "$window" Return
  # The logo holds 1999 ms once it is whole.
  exit_times=$(screen exit "$keld_pid" "$start" 1.999)
  record "$b" exit "${exit_times% *}"
  record "$b" after_logo "${exit_times#* }"
  wait "$keld_pid" || true
  keld_pid=
}

# A second start, for the start menu (where a dialog bars the close box):
# a click on the title opens it. On to the map as a player goes there (the
# start menu's new game, the first scenario, the first force, then "決定"
# three times); the turn's briefings over the map are clicked away.
measure_map() {
  local b=$1 round=$2 window first
  fresh_home
  taskset -c "$keld_core" "${dir[$b]}/app/Keld" >>"$work/keld-$b.log" 2>&1 &
  keld_pid=$!
  window=$(window_of "$keld_pid")
  sleep "${TITLE_WAIT:-14}"
  xdotool mousemove --window "$window" 512 384 click 1
  sleep 4
  record "$b" menu_idle "$(idle_cpu "$keld_pid")"
  record "$b" menu_rss "$(rss "$keld_pid")"
  for point in "200 198" "240 198" "200 198" "580 688" "300 314" "697 578"; do
    click_and_wait $point
  done
  for _ in 1 2 3; do click_and_wait 796 700; done
  settle 10
  for _ in 1 2 3 4 5 6 7 8; do
    first=$(screen_sum)
    xdotool mousemove --sync 300 400 click 1
    sleep 1
    settle 3
    [[ "$(screen_sum)" == "$first" ]] && break
  done
  sleep 2
  import -window root "$out/map-$b-$round.png" 2>/dev/null || true
  record "$b" map_idle "$(idle_cpu "$keld_pid")"
  record "$b" map_rss "$(rss "$keld_pid")"
  record "$b" map_pss "$(pss "$keld_pid")"
  memory_parts "$keld_pid" >"$out/map-memory-$b-$round.txt" || true
  cp "/proc/$keld_pid/smaps" "$out/map-smaps-$b-$round.txt" 2>/dev/null || true
  kill "$keld_pid"
  wait "$keld_pid" || true
  keld_pid=
}

load_start=$(uptime)
for round in $(seq 1 "$rounds"); do
  measure_config
  for b in "${builds[@]}"; do
    measure_title "$b" "$round"
    measure_map "$b" "$round"
  done
done
load_end=$(uptime)

# --- The table ----------------------------------------------------------------
python3 - "$results" "$rounds" "${builds[@]}" <<'EOF'
import statistics, sys
path, rounds, builds = sys.argv[1], sys.argv[2], sys.argv[3:]
values = {}
for line in open(path):
    who, figure, value = line.split()
    values.setdefault((who, figure), []).append(float(value))
def median(who, figure):
    found = [v for v in values.get((who, figure), []) if v == v]
    return statistics.median(found) if found else float("nan")
# figure, label, Config's figure, goal (a ratio to Config's, or a figure of
# the game's own), the goal's text
rows = [("first", "first picture after exec (s)", "first", ("ratio", 1.5), "<= 1.5x Config"),
        ("title_idle", "idle on the title (% of a core)", "idle", ("own", 3.0), "<= 3 %"),
        ("menu_idle", "idle on the start menu (% of a core)", "idle", ("own", 3.0), "<= 3 %"),
        ("map_idle", "idle on the map (% of a core)", "idle", ("own", 3.0), "<= 3 %"),
        ("exit", "quit answer to the process's end (s)", "exit", None, ""),
        ("after_logo", "  of it after the logo's end (s)", None, ("own", 1.0), "<= 1 s"),
        ("title_rss", "resident on the title (MiB)", "rss", None, ""),
        ("menu_rss", "resident on the start menu (MiB)", "rss", None, ""),
        ("map_rss", "resident on the map (MiB)", "rss", None, ""),
        ("title_pss", "proportional share, title (MiB)", "pss", None, ""),
        ("map_pss", "proportional share, map (MiB)", "pss", None, "")]
def show(v):
    return "-" if v != v else f"{v:.2f}"
print(f"medians of {rounds} rounds; ratios to Config's figure in the same rounds;"
      f" met: whether the {builds[-1]} column meets the goal")
head = f"{'figure':<38}{'Config':>8}"
for b in builds:
    head += f"{b:>9}{'ratio':>8}"
print(head + f"  {'goal':<15}{'met':>4}")
for figure, label, peer, goal, text in rows:
    c = median("config", peer) if peer else float("nan")
    line = f"{label:<38}{show(c):>8}"
    met = ""
    for b in builds:
        v = median(b, figure)
        r = v / c if c == c and c != 0 else float("nan")
        line += f"{show(v):>9}{'-' if r != r else f'{r:.2f}x':>8}"
        if goal:
            kind, limit = goal
            judged = r if kind == "ratio" else v
            met = "-" if judged != judged else ("yes" if judged <= limit else "no")
    print(line + f"  {text:<15}{met:>4}")
EOF
echo "load at the start: $load_start"
echo "load at the end:   $load_end"
for b in "${builds[@]}"; do
  echo "the game's memory on the map ($b, last round; MiB resident):"
  cat "$out/map-memory-$b-$rounds.txt"
done
echo "pictures of the maps reached: $out/map-*.png"

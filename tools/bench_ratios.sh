#!/usr/bin/env bash
# Every speed goal of the pixel, sound and movie paths in one run: each
# figure is a benchmark's ratio to its peer measured in the same run (the
# peer is memcpy of the same bytes, or FFmpeg's own decode loop; the
# present's upload, which widens each pixel to four bytes, also beside
# memcpy of the bytes it writes), so that a slow or busy machine moves both
# sides alike, printed beside its goal.
#
#   tools/bench_ratios.sh [--build DIR] [--core N] [--helpers CPUS]
#                         [--repetitions N] [--no-build]
#
# DIR (default build/bench) is an optimised build with the benchmarks; it
# is configured and its four benchmark programs built unless --no-build.
# Every benchmark runs pinned to core N (default 5); each figure is the
# median of N repetitions (default 5) of the processor time of the
# benchmark and of its peer, the repetitions of a program's benchmarks run
# in a random interleaving so that a load that comes and goes falls on
# both sides of a ratio alike. The blits are those of the widest row loop the
# processor has, onto the full 1024 x 768 screen. The present under X runs
# on an Xvfb display started here on the helper cores (default 1-4) and is
# timed by the clock, since the X server does part of its work; without
# Xvfb it is reported as skipped. A measuring tool, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
core=5
helpers=1-4
repetitions=5
make=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --helpers) helpers=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    --no-build) make=0; shift ;;
    *)
      echo "usage: $0 [--build DIR] [--core N] [--helpers CPUS] [--repetitions N] [--no-build]" >&2
      exit 2
      ;;
  esac
done
programs=(VeskGrpX_bench framework_bench platform_audio_bench VeskMPEG_bench)
if [ "$make" = 1 ]; then
  taskset -c 1-7 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELD_TESTS=OFF \
    -DKELD_BENCH=ON >/dev/null
  taskset -c 1-7 cmake --build "$build" -j 3 --target "${programs[@]}" >/dev/null
fi
for p in "${programs[@]}"; do
  [ -x "$build/bench/$p" ] || { echo "no $build/bench/$p" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=
if command -v Xvfb >/dev/null; then
  exec 5>"$work/display"
  taskset -c "$helpers" Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 5>&-
  for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] && display=:$(cat "$work/display")
fi

export SDL_AUDIODRIVER=dummy
run() {  # program, filter, display
  DISPLAY=$3 taskset -c "$core" "$build/bench/$1" --benchmark_filter="$2" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.1 \
    --benchmark_format=json --benchmark_out="$work/$1.json" >/dev/null 2>"$work/$1.log" ||
    { cat "$work/$1.log" >&2; exit 1; }
}
blits='^(memcpy|copy|colourkey|alpha|add|mul|screen)/[a-z0-9]*/?1024x768$'
run VeskGrpX_bench "$blits" ""
run framework_bench '.' "$display"
run platform_audio_bench '^BM_(Mixer32Voices|MemcpyOfTheVoicesBytes)$' ""
run VeskMPEG_bench '^BM_(MemcpyOfTheTexturesBytes|FrameConverted.*|FfmpegDecodeLoop/1|MediaDecoderAlone/1|PlayEveryFrame/patterned:1/present:0)$' ""

echo "load: $(uptime | sed 's/.*load average: //'); core $core, $repetitions repetitions;" \
  "X display: ${display:-none}"
python3 - "$work" <<'EOF'
import json, statistics, sys
work = sys.argv[1]
runs, errors, labels = {}, {}, {}
for program in ("VeskGrpX_bench", "framework_bench", "platform_audio_bench", "VeskMPEG_bench"):
    with open(f"{work}/{program}.json") as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name = b["run_name"]
            if b.get("error_occurred"):
                errors[name] = b.get("error_message", "error")
                continue
            if b.get("label"):
                labels[name] = b["label"]
            runs.setdefault(name, {"cpu": [], "real": []})
            runs[name]["cpu"].append(b["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]])
            runs[name]["real"].append(b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]])

def median(name, clock="cpu"):
    return statistics.median(runs[name][clock]) if name in runs else None

# The widest row loop of the blits.
loop = next(l for l in ("avx512", "avx2", "sse2") if f"copy/{l}/1024x768" in runs)
S = "1024x768"
# label, figure, peer, kind (speed: peer's time / figure's time; time: the
# other way round), goal (a lower limit for speed, an upper one for time),
# clock of the figure
rows = [
    (f"VeskGrpX copy ({loop})", f"copy/{loop}/{S}", f"memcpy/{S}", "speed", 0.90, "cpu"),
    (f"VeskGrpX colour key ({loop})", f"colourkey/{loop}/{S}", f"memcpy/{S}", "speed", 0.90, "cpu"),
    (f"alpha blend ({loop})", f"alpha/{loop}/{S}", f"memcpy/{S}", "speed", 0.55, "cpu"),
    (f"additive blend ({loop})", f"add/{loop}/{S}", f"memcpy/{S}", "speed", 0.55, "cpu"),
    (f"multiplicative blend ({loop})", f"mul/{loop}/{S}", f"memcpy/{S}", "speed", 0.55, "cpu"),
    (f"screen blend ({loop})", f"screen/{loop}/{S}", f"memcpy/{S}", "speed", 0.55, "cpu"),
    ("present's upload", "BM_FullScreenUpload", "BM_Memcpy", "speed", 0.90, "cpu"),
    ("present's upload / memcpy of the bytes it writes", "BM_FullScreenUpload",
     "BM_MemcpyOfTheWidenedBytes", "speed", None, "cpu"),
    ("present, dummy driver", "BM_FullScreenPresent", "BM_Memcpy", "speed", None, "cpu"),
    ("present under X, clock", "BM_FullScreenPresentUnderX", "BM_Memcpy", "speed", None, "real"),
    ("repaint, 768 keyed 32x32 sprites", "BM_RepaintKeyedSprites", "BM_Memcpy", "speed", 0.40, "cpu"),
    ("mixer, 32 voices", "BM_Mixer32Voices", "BM_MemcpyOfTheVoicesBytes", "speed", 0.60, "cpu"),
    ("movie frame converted+uploaded, flat", "BM_FrameConvertedAndUploaded/0",
     "BM_MemcpyOfTheTexturesBytes", "speed", 0.50, "cpu"),
    ("movie frame converted+uploaded, patterned", "BM_FrameConvertedAndUploaded/1",
     "BM_MemcpyOfTheTexturesBytes", "speed", 0.50, "cpu"),
    ("media decoding / FFmpeg loop, patterned", "BM_MediaDecoderAlone/1", "BM_FfmpegDecodeLoop/1",
     "time", 1.10, "cpu"),
    ("movie play, no present / FFmpeg loop, patterned", "BM_PlayEveryFrame/patterned:1/present:0",
     "BM_FfmpegDecodeLoop/1", "time", None, "cpu"),
]
print(f"{'figure':<52}{'time':>12}{'peer':>12}{'ratio':>8}  {'goal':<8}{'met':>4}")
for label, name, peer, kind, goal, clock in rows:
    t, p = median(name, clock), median(peer, clock)
    if t is None or p is None:
        why = errors.get(name) or errors.get(peer) or "skipped: not run"
        print(f"{label:<52}  {why}")
        continue
    if name == "BM_FullScreenPresentUnderX" and name in labels:
        label = f"{label} ({labels[name]})"
    ratio = p / t if kind == "speed" else t / p
    if goal is None:
        text, met = "", ""
    elif kind == "speed":
        text, met = f">= {goal:.2f}", "yes" if ratio >= goal else "no"
    else:
        text, met = f"<= {goal:.2f}", "yes" if ratio <= goal else "no"
    print(f"{label:<52}{t / 1e3:>10.1f}us{p / 1e3:>10.1f}us{ratio:>8.3f}  {text:<8}{met:>4}")
EOF

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# From a press to its sound: the time from a mouse button going down on a button of MainMenu2 to the
# first buffer with its click that the mixer hands the audio device, beside the bare window
# (build/bench/bare_window --click) sounding a tone on a press, the two run in turn in the same call.
# The presses are scripted through the X server's test extension at random moments of the frame; the
# audio device is SDL's disk device writing into a pipe, read here as it is written (the tap), 512 frames
# every 10 ms. Under Xvfb (started here when no DISPLAY is set). Prints the median, 90th percentile and
# largest wait of each, this machine's, and the ratio of the medians.
#   bash bench/press_to_sound.sh [build-dir] [presses]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
presses=${2:-40}
work=$(mktemp -d)
source bench/display.sh
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk
python3 - "$work" "$presses" "$build/bibo" --store "$work/store.db" --scene MainMenu2 --frames 1000000 <<'PY'
import ctypes, os, random, statistics, subprocess, sys, threading, time

work, presses, bibo = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
bare = [os.path.join(os.path.dirname(bibo[0]), "bench", "bare_window"), "--click", "--frames", "1000000"]
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)


def run(command, name, title):
    pipe = os.path.join(work, name + ".raw")
    os.mkfifo(pipe)
    env = dict(os.environ, SDL_DISKAUDIOFILE=pipe)
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    heard = []  # (seconds, any sound in the buffer) per buffer, as it arrives
    def tap():
        with open(pipe, "rb", buffering=0) as f:
            while True:
                block = f.read(512 * 2 * 4)
                if not block:
                    return
                heard.append((time.monotonic(), block.count(0) != len(block)))
    reader = threading.Thread(target=tap, daemon=True)
    reader.start()
    try:
        return press(program, title, heard)
    finally:
        program.kill()
        program.wait()


def press(program, title, heard):
    time.sleep(4)  # started and settled
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                            capture_output=True, text=True).stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout
    g = dict(line.split("=") for line in geometry.split() if "=" in line)
    x, y, w, h = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    # MainMenu2's middle tile, and a spot between the tiles where the release clicks nothing.
    on = (x + w // 2, y + int(h * (540 - 170) / 1080))
    off = (x + w // 2, y + int(h * 560 / 1080))
    rng = random.Random(7)
    waits = []
    for _ in range(presses):
        xtst.XTestFakeMotionEvent(display, -1, on[0], on[1], 0)
        x11.XFlush(display)
        time.sleep(0.35 + rng.random() * 0.1)  # silent again, at a random moment of the frame
        start = time.monotonic()
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        x11.XFlush(display)
        time.sleep(0.2)
        xtst.XTestFakeMotionEvent(display, -1, off[0], off[1], 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XFlush(display)
        first = next((t for t, sound in list(heard) if t >= start and sound), None)
        if first is not None:
            waits.append((first - start) * 1000)
    return waits


rows = [("Bibo, MainMenu2", run(bibo, "bibo", "Bibo")), ("bare window", run(bare, "bare", "bare"))]
print(f"| press to first buffer with its sound ({presses} presses) | median | 90th percentile | largest |")
print("| --- | --- | --- | --- |")
for name, waits in rows:
    if not waits:
        print(f"| {name} | no sound heard | | |")
        continue
    waits.sort()
    print(f"| {name}, this machine | {statistics.median(waits):.1f} ms | {waits[int(len(waits) * 0.9) - 1]:.1f} ms |"
          f" {waits[-1]:.1f} ms | ({len(waits)} heard)")
if rows[0][1] and rows[1][1]:
    print(f"Bibo / bare window, medians: {statistics.median(rows[0][1]) / statistics.median(rows[1][1]):.2f}")
PY

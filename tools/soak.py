#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Soak: plays every scene of data/build.json headless for an hour of game time with random touches, and
reports each scene's resident memory (peak) and object count after one second and after the hour.

  python3 tools/soak.py [--bibo build/bibo] [--seconds 3600] [--jobs 4]

A scene whose memory or objects keep growing shows it here; a crash or a hang fails the run."""
import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def touches(seconds, seed):
    """A child's taps and drags: a touch every 0.2 to 3 s anywhere on the stage."""
    rng = random.Random(seed)
    lines, t = [], 0.5
    while t < seconds:
        x, y = rng.uniform(-8.5, 8.5), rng.uniform(-4.8, 4.8)
        lines.append({"at": round(t, 3), "do": "touch", "phase": "began", "x": x, "y": y})
        held = rng.uniform(0.05, 0.6)
        if rng.random() < 0.3:
            lines.append({"at": round(t + held / 2, 3), "do": "touch", "phase": "moved",
                          "x": x + rng.uniform(-2, 2), "y": y + rng.uniform(-2, 2)})
        lines.append({"at": round(t + held, 3), "do": "touch", "phase": "ended", "x": x, "y": y})
        t += held + rng.uniform(0.2, 3.0)
    return "\n".join(json.dumps(l) for l in lines) + "\n"


def run(bibo, scene, seconds, seed):
    """Peak resident memory in MiB and the objects alive at exit, for one run."""
    with tempfile.TemporaryDirectory() as d:
        script, dump = os.path.join(d, "touches.jsonl"), os.path.join(d, "scene.json")
        with open(script, "w") as f:
            f.write(touches(seconds, seed))
        # The scene's own timers may load another scene: the hour goes on wherever the child is taken.
        p = subprocess.Popen([bibo, "--headless", "--scene", scene, "--seconds", str(seconds), "--seed", str(seed),
                              "--input", script, "--dump-scene", dump, "--log", os.path.join(d, "log.txt")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(p.pid, 0)
        err = p.stderr.read().decode(errors="replace")
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            raise RuntimeError(f"{scene}: exit {code} after {seconds} s: {err[-400:]}")
        with open(dump) as f:
            objects = len(json.load(f))
        return usage.ru_maxrss / 1024, objects


def soak(args, scene):
    seed = 1 + sum(map(ord, scene))
    start = run(args.bibo, scene, 1, seed)
    end = run(args.bibo, scene, args.seconds, seed)
    return scene, start, end


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bibo", default=os.path.join(ROOT, "build", "bibo"))
    ap.add_argument("--seconds", type=float, default=3600)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    with open(os.path.join(ROOT, "data", "build.json")) as f:
        scenes = json.load(f)["scenes"]
    print(f"| scene | RSS after 1 s (MiB) | RSS after {args.seconds:g} s (MiB) | objects after 1 s | objects after {args.seconds:g} s |")
    print("| --- | --- | --- | --- | --- |")
    failed = False
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for job in [pool.submit(soak, args, s) for s in scenes]:
            try:
                scene, (rss0, obj0), (rss1, obj1) = job.result()
                print(f"| {scene} | {rss0:.0f} | {rss1:.0f} | {obj0} | {obj1} |", flush=True)
            except RuntimeError as e:
                print(f"soak: {e}", file=sys.stderr)
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# Start-up, the switch to play and resident memory of two builds, runs interleaved in one
# session so both meet the same machine: side_by_side.py BUILD_A BUILD_B [RUNS].
# Each build is a CMake build folder of a checkout holding graphics/ and sounds/.
import os, statistics, subprocess, sys, tempfile, time

def scratch(build):
    source = os.path.dirname(os.path.abspath(build))
    folder = tempfile.mkdtemp(prefix="morlavix-side-")
    for name in ("graphics", "sounds"):
        os.symlink(os.path.join(source, name), os.path.join(folder, name))
    with open(os.path.join(folder, "highscore.dat"), "wb") as f:
        f.write(b"\0\0")
    return folder

def title_ms(build, folder):
    start = time.monotonic_ns()  # CLOCK_MONOTONIC, as the probe prints
    out = subprocess.run([build + "/bench/morlavix_title_probe", folder],
                         capture_output=True, check=True, text=True).stdout
    return (int(out) - start) / 1e6

def switch(build, folder):
    out = subprocess.run([build + "/bench/morlavix_switch_probe", folder],
                         capture_output=True, check=True, text=True).stdout
    return {k: float(v) for k, v in (line.split() for line in out.splitlines())}

def main():
    builds, runs = sys.argv[1:3], int(sys.argv[3]) if len(sys.argv) > 3 else 30
    folders = [scratch(b) for b in builds]
    figures = [dict() for _ in builds]
    for _ in range(runs):
        for b, folder, fig in zip(builds, folders, figures):
            fig.setdefault("title_ms", []).append(title_ms(b, folder))
            for k, v in switch(b, folder).items():
                fig.setdefault(k, []).append(v)
    print("%-18s %14s %14s %8s" % ("median of %d" % runs, "A", "B", "B / A"))
    for k in figures[0]:
        a, b = statistics.median(figures[0][k]), statistics.median(figures[1][k])
        print("%-18s %14.2f %14.2f %8.2f" % (k, a, b, b / a if a else float("nan")))
    print("%-18s %14.2f %14.2f" % ("title_ms min", min(figures[0]["title_ms"]),
                                   min(figures[1]["title_ms"])))

main()

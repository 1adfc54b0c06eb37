#!/usr/bin/python3
"""Frames per second of the browser build in flight, in headless Chromium with software GL.

    usage: bench/web/frame_rate.py PAGE_FOLDER [SECONDS] [RUNS]

Each run opens the page, takes off, steers gently and counts the frames the page paints over
SECONDS (20 by default) of flight; for reference, the same browser counts the frames of an empty
page over the same time, and of a page that only clears a WebGL canvas of the game's size to a new
colour each frame: the most any page that shows a changing WebGL canvas that size can do there.
Each run also flies the game on a phone's and a tablet's screen held sideways (touch emulated
through the DevTools protocol), where the page scales the game's picture down or up to fit, and
steers it with a finger.
Prints every run and the medians, and the ratios. Beside the frame rate it gives the CPU time per
frame of the page's process (which runs the game) and of the browser's GPU process (which, with
software GL, rasterises WebGL and composes the page).
"""

import os
import pathlib
import re
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_session import PageSession, StaticServer, wait_until  # noqa: E402

# Counts animation frames for the given seconds; gives the count and the longest gap in ms.
COUNT_FRAMES = """
const [seconds, done] = arguments;
let frames = 0, longest = 0, last = performance.now();
const start = last;
function tick(now) {
  longest = Math.max(longest, now - last);
  last = now;
  frames++;
  if (now - start < seconds * 1000) requestAnimationFrame(tick);
  else done([frames / ((now - start) / 1000), longest]);
}
requestAnimationFrame(tick);
"""

# Turns the current (empty) page into a WebGL canvas of the game's size cleared to a new colour
# every frame.
CLEARED_CANVAS = """
document.body.style.margin = '0';
const canvas = document.createElement('canvas');
canvas.width = 1024;
canvas.height = 640;
document.body.appendChild(canvas);
const gl = canvas.getContext('webgl');
let shade = 0;
function clear() {
  shade = (shade + 1) % 256;
  gl.clearColor(shade / 255, 0.5, 0.7, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(clear);
}
requestAnimationFrame(clear);
"""


def browser_processes(page):
    """The browser's processes by kind ("renderer", "gpu-process", ...): pid lists."""
    children = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(entry))
    kinds, todo = {}, [page.driver.service.process.pid]
    while todo:
        pid = todo.pop()
        todo += children.get(pid, [])
        try:
            with open(f"/proc/{pid}/cmdline") as cmdline:
                arguments = cmdline.read().replace("\0", " ")
        except OSError:
            continue
        # Chromium rewrites its command lines, but the process kind stays in them.
        kind = re.search(r"--type=(\S+)", arguments)
        kinds.setdefault(kind.group(1) if kind else "browser", []).append(pid)
    return kinds


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return total


def count_frames(page, seconds):
    """Frames per second, the longest frame in ms, and CPU ms per frame by process kind."""
    kinds = {kind: pids for kind, pids in browser_processes(page).items()
             if kind in ("renderer", "gpu-process")}
    before = {kind: cpu_seconds(pids) for kind, pids in kinds.items()}
    page.driver.set_script_timeout(seconds + 30)
    fps, longest = page.driver.execute_async_script(COUNT_FRAMES, seconds)
    frames = fps * seconds
    cpu = {kind: (cpu_seconds(pids) - before[kind]) * 1000 / frames for kind, pids in kinds.items()}
    return fps, longest, cpu


# Touch screens held sideways (CSS pixels): the page scales the game's 1024x640 picture down to
# fit the phone and up to fit the tablet.
TOUCH_SCREENS = {"phone": (844, 390), "tablet": (1280, 800)}
# A plain page to open first, so the touch screen is set up before the game's page loads.
STARTER = "/starter.html"
STARTER_PAGE = '<!doctype html><link rel="icon" href="data:,"><canvas id="canvas"></canvas>'


def fly(page):
    """Takes off with the mouse and keeps the pointer a little right of the picture's centre."""
    page.move_to(512, 400)
    page.click_at(512, 400)
    if not wait_until(lambda: page.canvas_cursor() == "none", 20):
        sys.exit("the flight did not start")
    page.move_to(600, 320)


def open_on_touch_screen(server, size):
    """The game's page on an emulated touch screen of `size`, in flight, a finger held on the
    picture's centre; and the picture's scale."""
    page = PageSession(server.url + STARTER[1:], size)
    width, height = size
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                {"enabled": True, "maxTouchPoints": 5})
    page.driver.get(server.url)
    if not wait_until(page.shows_a_frame, 60):
        sys.exit("the game drew no frame on a touch screen")
    left, top, shown_width, shown_height = page.driver.execute_script(
        "const b = document.getElementById('canvas').getBoundingClientRect();"
        "return [b.left, b.top, b.width, b.height];")
    if round(shown_width) == 1024:
        sys.exit("the picture is not scaled on a touch screen")
    centre = {"x": left + shown_width / 2, "y": top + shown_height / 2, "id": 0}
    touch = lambda kind, points: page.driver.execute_cdp_cmd(  # noqa: E731
        "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
    touch("touchStart", [centre])
    touch("touchEnd", [])
    if not wait_until(lambda: page.canvas_cursor() == "none", 20):
        sys.exit("the tap did not take off on a touch screen")
    touch("touchStart", [centre])
    return page, shown_width / 1024


def main():
    folder = pathlib.Path(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    server = StaticServer(folder, {STARTER: STARTER_PAGE})
    game_rates, blank_rates, cleared_rates, page_cpu, gpu_cpu, cleared_gpu = [], [], [], [], [], []
    touch = {name: {"fps": [], "page": [], "gpu": [], "scale": 0} for name in TOUCH_SCREENS}
    try:
        for run in range(runs):
            page = PageSession(server.url)
            try:
                if not wait_until(page.shows_a_frame, 60):
                    sys.exit("the game drew no frame")
                fly(page)
                fps, longest, cpu = count_frames(page, seconds)
                game_rates.append(fps)
                page_cpu.append(cpu.get("renderer", 0))
                gpu_cpu.append(cpu.get("gpu-process", 0))
                page.driver.get("about:blank")
                blank_fps, blank_longest, _ = count_frames(page, seconds)
                blank_rates.append(blank_fps)
                page.driver.get("about:blank")
                page.driver.execute_script(CLEARED_CANVAS)
                cleared_fps, _, cleared_cpu = count_frames(page, seconds)
                cleared_rates.append(cleared_fps)
                cleared_gpu.append(cleared_cpu.get("gpu-process", 0))
                print(f"run {run + 1}: game {fps:.1f} fps (longest frame {longest:.0f} ms; CPU a "
                      f"frame: page {page_cpu[-1]:.1f} ms, GPU process {gpu_cpu[-1]:.1f} ms), "
                      f"empty page {blank_fps:.1f} fps (longest {blank_longest:.0f} ms), "
                      f"cleared WebGL canvas {cleared_fps:.1f} fps (GPU process "
                      f"{cleared_gpu[-1]:.1f} ms a frame)", flush=True)
            finally:
                page.close()
            for name, size in TOUCH_SCREENS.items():
                screen, scale = open_on_touch_screen(server, size)
                try:
                    fps, longest, cpu = count_frames(screen, seconds)
                    figures = touch[name]
                    figures["fps"].append(fps)
                    figures["page"].append(cpu.get("renderer", 0))
                    figures["gpu"].append(cpu.get("gpu-process", 0))
                    figures["scale"] = scale
                    print(f"run {run + 1}: {name}, picture scaled {scale:.2f}x: game {fps:.1f} fps "
                          f"(longest frame {longest:.0f} ms; CPU a frame: page "
                          f"{figures['page'][-1]:.1f} ms, GPU process {figures['gpu'][-1]:.1f} "
                          "ms)", flush=True)
                finally:
                    screen.close()
    finally:
        server.close()
    game, blank = statistics.median(game_rates), statistics.median(blank_rates)
    cleared = statistics.median(cleared_rates)
    print(f"median over {runs} runs of {seconds:.0f} s: game {game:.1f} fps, empty page "
          f"{blank:.1f} fps, ratio {game / blank:.2f}; cleared WebGL canvas {cleared:.1f} fps, "
          f"ratio {game / cleared:.2f}; CPU a frame in flight: page "
          f"{statistics.median(page_cpu):.1f} ms, GPU process {statistics.median(gpu_cpu):.1f} ms "
          f"(cleared canvas {statistics.median(cleared_gpu):.1f} ms)")
    for name, figures in touch.items():
        fps, gpu = statistics.median(figures["fps"]), statistics.median(figures["gpu"])
        print(f"{name}, picture scaled {figures['scale']:.2f}x: game {fps:.1f} fps, ratio to "
              f"unscaled {fps / game:.2f}; CPU a frame: page "
              f"{statistics.median(figures['page']):.1f} ms, GPU process {gpu:.1f} ms, ratio to "
              f"unscaled {gpu / statistics.median(gpu_cpu):.2f}")


if __name__ == "__main__":
    main()

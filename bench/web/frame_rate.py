#!/usr/bin/python3
"""Frames per second of the browser build in flight, in headless Chromium with software GL.

    usage: bench/web/frame_rate.py PAGE_FOLDER [SECONDS] [RUNS] [BEFORE_FOLDER]
           bench/web/frame_rate.py --ratios=2,3 PAGE_FOLDER [SECONDS] [RUNS]

Each run opens the page, takes off, steers gently and counts the frames the page paints over
SECONDS (20 by default) of flight; for reference, the same browser counts the frames of an empty
page over the same time, and of a page that only clears a WebGL canvas of the game's size to a new
colour each frame: the most any page that shows a changing WebGL canvas that size can do there.
Each run also flies the game on a phone's and a tablet's screen held sideways (touch emulated
through the DevTools protocol), where the page scales the game's picture down or up to fit, and
steers it with a finger.
Each run says how the page drew ("webgl" or "2d", as the page chose it). Given BEFORE_FOLDER,
another build of the page (an earlier commit's), each run flies that page too, right after this
one at each size, so the two are compared in the same minutes.
Prints every run and the medians, and the ratios. Beside the frame rate it gives the CPU time per
frame of the page's process (which runs the game) and of the browser's GPU process (which, with
software GL, rasterises WebGL and composes the page).

With --ratios, each run instead flies the page in a window of the game's size at each of those
device pixel ratios, and beside it, in the same browser set the same way, a WebGL canvas of the
backing store the game gave its canvas, shown at the same size and cleared each frame.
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


def fly_in_window(server, seconds):
    """The page in flight in a desktop window as wide as the game, where the picture fills its
    width at 1024x640: its drawing ("webgl" or "2d"), and count_frames' figures."""
    page = PageSession(server.url, (1024, 900))
    try:
        if not wait_until(page.shows_a_frame, 60):
            sys.exit("the game drew no frame")
        drawing = page.drawing() or "not said"
        fly(page)
        return (drawing, *count_frames(page, seconds))
    finally:
        page.close()


def reference_rates(server, seconds):
    """Frames per second of an empty page and of the cleared WebGL canvas (with the longest
    frame of the empty page), and the GPU process's CPU ms a frame for the cleared canvas."""
    page = PageSession(server.url + STARTER[1:])
    try:
        page.driver.get("about:blank")
        blank_fps, blank_longest, _ = count_frames(page, seconds)
        page.driver.execute_script(CLEARED_CANVAS)
        cleared_fps, _, cleared_cpu = count_frames(page, seconds)
        return blank_fps, blank_longest, cleared_fps, cleared_cpu.get("gpu-process", 0)
    finally:
        page.close()


# A WebGL canvas of arguments[0] x arguments[1] pixels shown at the game's size, cleared to a new
# colour each frame: the most a page showing a changing canvas of that backing store can do.
CLEARED_BACKING = """
const [width, height] = arguments;
document.body.style.margin = '0';
const canvas = document.createElement('canvas');
canvas.width = width;
canvas.height = height;
canvas.style.width = '1024px';
canvas.style.height = '640px';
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


def at_ratio(page, ratio):
    """The browser shows a page area of the game's size at this device pixel ratio."""
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 1024, "height": 640, "deviceScaleFactor": ratio, "mobile": False})


def fly_at_ratio(server, ratio, seconds):
    """The page in flight at `ratio`: its drawing, its canvas's backing store and count_frames'
    figures."""
    page = PageSession(server.url + STARTER[1:], (1024, 640))
    try:
        at_ratio(page, ratio)
        page.driver.get(server.url)
        page.canvas = page.driver.find_element("id", "canvas")
        if not wait_until(page.shows_a_frame, 60):
            sys.exit("the game drew no frame")
        fly(page)
        backing = page.driver.execute_script(
            "const c = document.getElementById('canvas'); return [c.width, c.height];")
        return (page.drawing() or "not said", backing, *count_frames(page, seconds))
    finally:
        page.close()


def cleared_at_ratio(server, ratio, backing, seconds):
    page = PageSession(server.url + STARTER[1:], (1024, 640))
    try:
        at_ratio(page, ratio)
        page.driver.execute_script(CLEARED_BACKING, *backing)
        return count_frames(page, seconds)
    finally:
        page.close()


def main_at_ratios(ratios, folder, seconds, runs):
    server = StaticServer(folder, {STARTER: STARTER_PAGE})
    game = {ratio: [] for ratio in ratios}
    cleared = {ratio: [] for ratio in ratios}
    game_cpu = {ratio: [] for ratio in ratios}
    backings = {}
    try:
        for run in range(runs):
            for ratio in ratios:
                drawing, backing, fps, longest, cpu = fly_at_ratio(server, ratio, seconds)
                backings[ratio] = (drawing, backing)
                game[ratio].append(fps)
                game_cpu[ratio].append(cpu.get("renderer", 0))
                print(f"run {run + 1}: ratio {ratio}, game drawing with {drawing} at "
                      f"{backing[0]}x{backing[1]}: {fps:.1f} fps (longest frame {longest:.0f} ms; "
                      f"CPU a frame: page {cpu.get('renderer', 0):.1f} ms, GPU process "
                      f"{cpu.get('gpu-process', 0):.1f} ms)", flush=True)
                fps, longest, cpu = cleared_at_ratio(server, ratio, backing, seconds)
                cleared[ratio].append(fps)
                print(f"run {run + 1}: ratio {ratio}, cleared WebGL canvas {backing[0]}x"
                      f"{backing[1]}: {fps:.1f} fps (GPU process {cpu.get('gpu-process', 0):.1f} "
                      "ms a frame)", flush=True)
    finally:
        server.close()
    median = statistics.median
    for ratio in ratios:
        drawing, backing = backings[ratio]
        print(f"ratio {ratio}, median of {runs} runs of {seconds:.0f} s: game ({drawing}, "
              f"{backing[0]}x{backing[1]}) {median(game[ratio]):.1f} fps, page CPU "
              f"{median(game_cpu[ratio]):.1f} ms a frame; cleared canvas "
              f"{median(cleared[ratio]):.1f} fps; ratio "
              f"{median(game[ratio]) / median(cleared[ratio]):.2f}")


def main():
    ratios = [arg for arg in sys.argv[1:] if arg.startswith("--ratios=")]
    if ratios:
        sys.argv.remove(ratios[0])
        main_at_ratios([float(r) for r in ratios[0].split("=", 1)[1].split(",")],
                       pathlib.Path(sys.argv[1]),
                       float(sys.argv[2]) if len(sys.argv) > 2 else 20.0,
                       int(sys.argv[3]) if len(sys.argv) > 3 else 3)
        return
    folder = pathlib.Path(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    # Each page flown, run for run: the page and, when given, the page to compare it with.
    pages = {"game": folder}
    if len(sys.argv) > 4:
        pages["before"] = pathlib.Path(sys.argv[4])
    servers = {name: StaticServer(path, {STARTER: STARTER_PAGE}) for name, path in pages.items()}
    sizes = ["window", *TOUCH_SCREENS]
    figures = {(name, size): {"fps": [], "page": [], "gpu": [], "scale": 1.0, "drawing": ""}
               for name in pages for size in sizes}
    blank_rates, cleared_rates, cleared_gpu = [], [], []

    def record(name, size, fps, longest, cpu, run, note=""):
        entry = figures[(name, size)]
        entry["fps"].append(fps)
        entry["page"].append(cpu.get("renderer", 0))
        entry["gpu"].append(cpu.get("gpu-process", 0))
        print(f"run {run + 1}: {name}, {size}{note}: {fps:.1f} fps (longest frame {longest:.0f} "
              f"ms; CPU a frame: page {entry['page'][-1]:.1f} ms, GPU process "
              f"{entry['gpu'][-1]:.1f} ms)", flush=True)

    try:
        for run in range(runs):
            for name, server in servers.items():
                drawing, fps, longest, cpu = fly_in_window(server, seconds)
                figures[(name, "window")]["drawing"] = drawing
                record(name, "window", fps, longest, cpu, run, f", drawing with {drawing}")
            blank_fps, blank_longest, cleared_fps, gpu = reference_rates(servers["game"], seconds)
            blank_rates.append(blank_fps)
            cleared_rates.append(cleared_fps)
            cleared_gpu.append(gpu)
            print(f"run {run + 1}: empty page {blank_fps:.1f} fps (longest {blank_longest:.0f} "
                  f"ms), cleared WebGL canvas {cleared_fps:.1f} fps (GPU process {gpu:.1f} ms a "
                  "frame)", flush=True)
            for size, screen_size in TOUCH_SCREENS.items():
                for name, server in servers.items():
                    screen, scale = open_on_touch_screen(server, screen_size)
                    try:
                        fps, longest, cpu = count_frames(screen, seconds)
                    finally:
                        screen.close()
                    figures[(name, size)]["scale"] = scale
                    record(name, size, fps, longest, cpu, run, f", picture scaled {scale:.2f}x")
    finally:
        for server in servers.values():
            server.close()

    median = statistics.median
    blank, cleared = median(blank_rates), median(cleared_rates)
    print(f"median over {runs} runs of {seconds:.0f} s: empty page {blank:.1f} fps; "
          f"cleared WebGL canvas {cleared:.1f} fps (GPU process {median(cleared_gpu):.1f} ms a "
          "frame)")
    for name in pages:
        window = figures[(name, "window")]
        game = median(window["fps"])
        print(f"{name}, drawing with {window['drawing']}, in flight: {game:.1f} fps, ratio to the "
              f"empty page {game / blank:.2f}, to the cleared canvas {game / cleared:.2f}; CPU a "
              f"frame: page {median(window['page']):.1f} ms, GPU process "
              f"{median(window['gpu']):.1f} ms")
        for size in TOUCH_SCREENS:
            entry = figures[(name, size)]
            fps = median(entry["fps"])
            print(f"{name}, {size}, picture scaled {entry['scale']:.2f}x: {fps:.1f} fps, ratio to "
                  f"unscaled {fps / game:.2f}; CPU a frame: page {median(entry['page']):.1f} ms, "
                  f"GPU process {median(entry['gpu']):.1f} ms")
    if "before" in pages:
        for size in sizes:
            now, before = (median(figures[(name, size)]["fps"]) for name in ("game", "before"))
            print(f"{size}: game against before, {now / before:.2f} of its frame rate")


if __name__ == "__main__":
    main()

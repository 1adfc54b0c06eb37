"""Headless Chromium playing the browser build from a static server on the loopback address.

Shared by the browser tests and the frame-rate measurement: serves a folder, opens its page,
moves and clicks the mouse and presses keys through WebDriver, and reads back screenshots of the
game's canvas and the browser console.
"""

import functools
import http.server
import io
import json
import os
import threading
import pathlib
import sys
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WIDTH, HEIGHT = 1024, 640


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}

    def __init__(self, *args, pages, **kwargs):
        self.pages = pages
        super().__init__(*args, **kwargs)

    def do_GET(self):
        page = self.pages.get(self.path)
        if page is None:
            super().do_GET()
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)

    def log_message(self, *args):
        pass


class StaticServer:
    """Serves `folder` on 127.0.0.1 at a free port until closed, and `pages` (address path to
    HTML text) beside its files."""

    def __init__(self, folder, pages=None):
        pages = {path: text.encode() for path, text in (pages or {}).items()}
        handler = functools.partial(QuietHandler, directory=str(folder), pages=pages)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class ServedPageTest(unittest.TestCase):
    """A suite that serves the page folder named first on its command line, with `extra_pages`
    beside its files, for all its tests, and keeps their screenshots in its test-shots folder."""

    extra_pages = {}  # address path to HTML text

    @classmethod
    def setUpClass(cls):
        folder = pathlib.Path(sys.argv[1])
        cls.server = StaticServer(folder, cls.extra_pages)
        cls.shots = folder / "test-shots"
        cls.shots.mkdir(exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()


def time_scale():
    """The number in TARVOLIN_TEST_TIME_SCALE (1 when unset): every time-out of the page tests is
    multiplied by it, as the real-window harness's are, so a loaded machine needs one setting."""
    try:
        scale = float(os.environ.get("TARVOLIN_TEST_TIME_SCALE", "1"))
    except ValueError:
        return 1.0
    return scale if scale > 0 else 1.0


def wait_until(condition, timeout=20.0, interval=0.2):
    """Polls `condition` until it gives something true or the time (scaled by time_scale()) is
    up; gives its last answer."""
    deadline = time.monotonic() + timeout * time_scale()
    while True:
        answer = condition()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(interval)


def without_webgl():
    """Whether TARVOLIN_TEST_WITHOUT_WEBGL is 1: every session then turns WebGL off
    (`--disable-3d-apis`), as a browser that blocks its GPU or WebGL by policy does, and the suites
    play the page that draws without it."""
    return os.environ.get("TARVOLIN_TEST_WITHOUT_WEBGL") == "1"


# Above the pause notice: plain world, for comparing its light in flight and under the pause's
# veil (game pixels).
UPPER_WORLD = (0, 0, WIDTH, 220)


def mean_brightness(picture, box, scale=1.0):
    """The mean of the channels' sum over `box` (game pixels) of a picture shown at `scale`
    device pixels to the game's pixel."""
    x0, y0, w, h = (round(v * scale) for v in box)
    region = picture.crop((x0, y0, x0 + w, y0 + h))
    return sum(sum(c) for c in region.getdata()) / (w * h)


def world_light(picture, scale=1.0):
    return mean_brightness(picture, UPPER_WORLD, scale)


def under_the_pause_veil(shot, flying_light, scale=1.0):
    """Whether the world in `shot` lies under the pause's black veil (alpha 0.4), which keeps 0.6
    of the light it had in flight (`flying_light`, world_light() of a flight frame). The white
    PAUSED notice alone does not tell the pause: in the picture look a cloud passing behind its
    place in flight is as white."""
    return 0.45 < world_light(shot, scale) / flying_light < 0.75


def light_is_back(shot, flying_light, scale=1.0):
    """Whether the world in `shot` has the light of a flight again: the pause's veil has gone."""
    return world_light(shot, scale) > 0.85 * flying_light


# Chromium's notices about the game's sound that are not faults; see PageSession.read_console.
SOUND_NOTICES = ("ScriptProcessorNode is deprecated", "The AudioContext was not allowed to start")


class PageSession:
    """One headless Chromium showing the page; WebGL runs on SwiftShader, Chromium's software GL,
    or is turned off (without_webgl())."""

    def __init__(self, url, window=(1280, 900), arguments=(), trace_categories=None):
        """`arguments` go to Chromium after the session's own. With `trace_categories` (Chromium's
        tracing categories, comma-separated) the browser traces from the start of the session;
        trace_events() gives the events."""
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                         f"--window-size={window[0]},{window[1]}",
                         "--force-device-scale-factor=1", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--hide-scrollbars", "--mute-audio",
                         *(("--disable-3d-apis",) if without_webgl() else ()), *arguments):
            options.add_argument(argument)
        logs = {"browser": "ALL"}
        if trace_categories:
            logs["performance"] = "ALL"
            options.add_experimental_option("perfLoggingPrefs", {
                "enableNetwork": False, "enablePage": False, "traceCategories": trace_categories})
        options.set_capability("goog:loggingPrefs", logs)
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.console = []
        self.driver.get(url)
        self.canvas = self.driver.find_element(By.ID, "canvas")

    def close(self):
        self.driver.quit()

    def trace_events(self):
        """The trace events recorded since the session began, as Chromium's trace format has them
        (name, cat, ph, ts in microseconds, pid, args...). Ends the tracing: once a session."""
        events = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Tracing.dataCollected":
                events.append(message["params"])
        return events

    def read_console(self):
        """Every console entry since the page opened, as (level, message), but for Chromium's
        two notices about the game's sound: SDL's Web Audio output uses a deprecated node (SDL 2
        has no other), and the audio opened at start waits for the player's first gesture, which
        resumes it (the browser's autoplay rule, as the game means it)."""
        self.console += [(e["level"], e["message"]) for e in self.driver.get_log("browser")
                         if not any(notice in e["message"] for notice in SOUND_NOTICES)]
        return self.console

    def console_faults(self):
        """The console's warnings and errors since the page opened (all but its notices)."""
        return [(level, text) for level, text in self.read_console() if level != "INFO"]

    def screenshot(self, size=(WIDTH, HEIGHT)):
        """The canvas as the page shows it, an RGB picture of 1024 by 640 unless the page shows
        the canvas at another `size`."""
        picture = Image.open(io.BytesIO(self.canvas.screenshot_as_png)).convert("RGB")
        if picture.size != tuple(size):
            raise AssertionError(f"canvas screenshot is {picture.size}, not {size[0]}x{size[1]}")
        return picture

    def shows_a_frame(self):
        """Whether the game has drawn a frame: the part of the canvas in the window is no longer
        one flat colour, as it is until the game's first frame. Also when the canvas does not fit
        the window."""
        left, top, right, bottom = self.driver.execute_script(
            "const box = document.getElementById('canvas').getBoundingClientRect();"
            "return [box.left, box.top, box.right, box.bottom]")
        view = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        box = (max(0, round(left)), max(0, round(top)),
               min(view.width, round(right)), min(view.height, round(bottom)))
        if box[2] <= box[0] or box[3] <= box[1]:
            return False
        return any(low != high for low, high in view.crop(box).getextrema())

    def drawing(self):
        """How the page said it draws: "webgl", "2d", or None before it chose."""
        return self.driver.execute_script(
            "return document.getElementById('canvas').dataset.drawing || null")

    def canvas_is_2d(self):
        """Whether the page's canvas holds a 2D context (a canvas with a WebGL context gives
        none)."""
        return self.driver.execute_script(
            "return document.getElementById('canvas').getContext('2d') instanceof "
            "CanvasRenderingContext2D")

    def canvas_cursor(self):
        return self.driver.execute_script(
            "return getComputedStyle(document.getElementById('canvas')).cursor")

    def _at(self, x, y):
        # WebDriver measures offsets from the element's centre.
        return ActionChains(self.driver).move_to_element_with_offset(
            self.canvas, round(x - WIDTH / 2), round(y - HEIGHT / 2))

    def move_to(self, x, y):
        """Moves the pointer to canvas pixel (x, y); outside the canvas is allowed."""
        self._at(x, y).perform()

    def click_at(self, x, y):
        self._at(x, y).click().perform()

    def press_at(self, x, y):
        self._at(x, y).click_and_hold().perform()

    def release(self):
        ActionChains(self.driver).release().perform()

    def press_key(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def scroll_offset(self):
        return self.driver.execute_script("return [window.scrollX, window.scrollY]")

#!/usr/bin/python3
"""A player's first visit on a mid-range phone over slow 4G: the bytes the page fetches before its
first frame, and the time from navigation to that frame.

    usage: bench/web/first_frame.py PAGE_FOLDER [RUNS] [BEFORE_FOLDER]

Each run opens the page in a fresh headless Chromium (an empty cache, no service worker yet) with
the network throttled to 150 ms round trip, 1.6 Mbit/s down and 750 kbit/s up, and the page's
CPU slowed four times: what web performance tools take for a mid-range phone on slow 4G. The
files come from a server on the loopback address that sends them as a web server would: the
build's Brotli or gzip copy when the browser accepts it and the build made it, else the file
compressed with gzip -9 as it is sent (as a server compressing on the fly would; an earlier build
made no copies), else the file as it is. Pictures go as they are.

The first frame is the first time the page paints its canvas (a 2D canvas's putImageData or
drawImage, or a WebGL draw), timed from navigation. The bytes are those of every response the
server began before the page said it had painted, headers included, as they went over the
wire: every file the first frame waited for, and whatever else the page asked for meanwhile.

Beside the game's page (PAGE_FOLDER), each run opens PAGE_FOLDER/minimal-page, a page built the
same way that only clears an SDL window of the game's size to one colour: what is left is what
the game itself adds. Given BEFORE_FOLDER (an earlier build), each run opens that page too.
Prints every run and the medians.
"""

import functools
import gzip
import http.server
import os
import pathlib
import statistics
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_session import PageSession, wait_until  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Slow 4G as web performance tools define it (bytes per second).
LATENCY_MS = 150
DOWN_BYTES_PER_SECOND = 1_600_000 / 8
UP_BYTES_PER_SECOND = 750_000 / 8
CPU_SLOWDOWN = 4

FIRST_FRAME_REPORT = "/first-frame-painted"
# What bench/web/minimal_page clears its window to.
MINIMAL_PAGE_COLOUR = (0x2A, 0x6F, 0x97)
STARTER = "/starter.html"
STARTER_PAGE = b'<!doctype html><link rel="icon" href="data:,"><canvas id="canvas"></canvas>'

# Run before any script of the page: notes the time of the first paint on the page's canvas (id
# "canvas"; the page's throwaway canvases do not count) and tells the server at once.
WATCH_FIRST_PAINT = """
(() => {
  function painted(canvas) {
    if (window.firstFramePainted !== undefined || !canvas || canvas.id !== 'canvas') return;
    window.firstFramePainted = performance.now();
    fetch('%s', {method: 'POST', cache: 'no-store'}).catch(() => {});
  }
  function watch(type, names) {
    if (typeof type === 'undefined') return;
    for (const name of names) {
      const original = type.prototype[name];
      type.prototype[name] = function (...args) {
        painted(this.canvas);
        return original.apply(this, args);
      };
    }
  }
  watch(window.CanvasRenderingContext2D, ['putImageData', 'drawImage']);
  watch(window.WebGLRenderingContext, ['drawArrays', 'drawElements']);
  watch(window.WebGL2RenderingContext, ['drawArrays', 'drawElements']);
})();
""" % FIRST_FRAME_REPORT

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}


class Ledger:
    """The responses a server sent: when each began and how many bytes it wrote."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.responses = []  # (began, path, bytes, encoding)
            self.first_frame = None

    def add(self, began, path, size, encoding):
        with self.lock:
            self.responses.append((began, path, size, encoding))

    def painted(self):
        with self.lock:
            if self.first_frame is None:
                self.first_frame = time.monotonic()

    def before_first_frame(self):
        with self.lock:
            end = self.first_frame if self.first_frame is not None else float("inf")
            return [entry for entry in self.responses if entry[0] < end]


class CompressingHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, folder, ledger, **kwargs):
        self.folder, self.ledger = folder, ledger
        super().__init__(*args, **kwargs)

    def do_POST(self):
        if self.path == FIRST_FRAME_REPORT:
            self.ledger.painted()
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        self.send_response(204)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        began = time.monotonic()
        path = self.path.split("?", 1)[0]
        if path == STARTER:
            self.send(began, path, STARTER_PAGE, TYPES[".html"], None)
            return
        if path.endswith("/"):
            path += "index.html"
        file = (self.folder / path.lstrip("/")).resolve()
        if self.folder not in file.parents or not file.is_file():
            self.send_error(404)
            return
        accepted = {part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")}
        kind = TYPES.get(file.suffix, "application/octet-stream")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            copy = file.with_name(file.name + suffix)
            if encoding in accepted and copy.is_file():
                self.send(began, path, copy.read_bytes(), kind, encoding)
                return
        body = file.read_bytes()
        # Servers leave pictures as they are: PNG is compressed already.
        if "gzip" in accepted and file.suffix != ".png":
            self.send(began, path, gzip.compress(body, 9, mtime=0), kind, "gzip")
        else:
            self.send(began, path, body, kind, None)

    def send(self, began, path, body, kind, encoding):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        headers = sum(len(line) for line in self._headers_buffer) + 2
        self.end_headers()
        self.wfile.write(body)
        self.ledger.add(began, path, len(body) + headers, encoding)

    def log_message(self, *args):
        pass


class CompressingServer:
    """Serves `folder` on 127.0.0.1 at a free port, compressed, noting every response."""

    def __init__(self, folder):
        self.ledger = Ledger()
        handler = functools.partial(CompressingHandler, folder=pathlib.Path(folder).resolve(),
                                    ledger=self.ledger)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def shown(page):
    """Whether the canvas shows a frame: the game's (not one flat colour), or the minimal page's
    colour."""
    if page.shows_a_frame():
        return True
    picture = page.screenshot()
    return picture.getpixel((picture.width // 2, picture.height // 2)) == MINIMAL_PAGE_COLOUR


def first_visit(server):
    """One first visit: milliseconds from navigation to the first frame, and the responses
    begun before it as (path, bytes, encoding)."""
    page = PageSession(server.url + STARTER[1:], (1024, 900))
    try:
        cdp = page.driver.execute_cdp_cmd
        cdp("Network.enable", {})
        cdp("Network.emulateNetworkConditions", {
            "offline": False, "latency": LATENCY_MS,
            "downloadThroughput": DOWN_BYTES_PER_SECOND,
            "uploadThroughput": UP_BYTES_PER_SECOND})
        cdp("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
        cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_FIRST_PAINT})
        server.ledger.reset()
        page.driver.set_page_load_timeout(120)
        page.driver.get(server.url)
        page.canvas = page.driver.find_element(By.ID, "canvas")
        painted = wait_until(lambda: page.driver.execute_script(
            "return window.firstFramePainted === undefined ? null : window.firstFramePainted"),
            120, 0.1)
        if painted is None:
            sys.exit(f"{server.url}: no frame painted")
        if not wait_until(lambda: server.ledger.first_frame is not None, 30, 0.05):
            sys.exit(f"{server.url}: the page's paint never reached the server")
        # The page really shows what it painted: the game's picture, or the minimal page's colour.
        if not wait_until(lambda: shown(page), 60):
            sys.exit(f"{server.url}: the page does not show what it painted")
        responses = [(path, size, encoding)
                     for _, path, size, encoding in server.ledger.before_first_frame()
                     if path not in (STARTER, FIRST_FRAME_REPORT)]
        return painted, responses
    finally:
        page.close()


def main():
    folder = pathlib.Path(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    pages = {"game": folder, "minimal": folder / "minimal-page"}
    if len(sys.argv) > 3:
        pages["before"] = pathlib.Path(sys.argv[3])
    for name, path in pages.items():
        if not (path / "index.html").is_file():
            sys.exit(f"no page in {path} ({name})")
    servers = {name: CompressingServer(path) for name, path in pages.items()}
    times = {name: [] for name in pages}
    sizes = {name: [] for name in pages}
    try:
        for run in range(runs):
            for name, server in servers.items():
                ms, responses = first_visit(server)
                total = sum(size for _, size, _ in responses)
                times[name].append(ms)
                sizes[name].append(total)
                files = ", ".join(f"{path} {size / 1000:.0f} KB{' ' + enc if enc else ''}"
                                  for path, size, enc in sorted(responses))
                print(f"run {run + 1}: {name}: first frame {ms / 1000:.2f} s after navigation, "
                      f"{total / 1000:.0f} KB fetched before it ({files})", flush=True)
    finally:
        for server in servers.values():
            server.close()

    median = statistics.median
    print(f"median over {runs} first visits, {LATENCY_MS} ms round trip, "
          f"{DOWN_BYTES_PER_SECOND * 8 / 1e6:.1f} Mbit/s down, CPU slowed {CPU_SLOWDOWN}x:")
    for name in pages:
        print(f"{name}: first frame {median(times[name]) / 1000:.2f} s, "
              f"{median(sizes[name]) / 1000:.0f} KB before it")
    game, minimal = median(times["game"]), median(times["minimal"])
    print(f"game after minimal page: {(game - minimal) / 1000:+.2f} s "
          f"(ratio {game / minimal:.2f})")
    if "before" in pages:
        before = median(times["before"])
        print(f"game against before: {game / before:.2f} of its time to the first frame, "
              f"{median(sizes['game']) / median(sizes['before']):.2f} of its bytes")


if __name__ == "__main__":
    main()

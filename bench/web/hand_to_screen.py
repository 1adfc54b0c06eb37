#!/usr/bin/python3
"""Hand to screen in the page: how long after the hand moves the page presents the first frame
drawn with it, for the game's page and beside it a page built the same way that only draws a
square at the pointer; and how evenly the page's frames are presented over a minute of flight,
in both looks. The page's counterpart of bench/hand_to_screen (the desktop's).

    usage: bench/web/hand_to_screen.py PAGE_FOLDER [RUNS] [MOVES] [SECONDS]

PAGE_FOLDER is build-web (scripts/build-web puts the square page in its square-page/). Each run
opens every page once in a fresh headless Chromium, each page taking its turn first in one run;
the figures are medians over the runs, each run's figure a median over its MOVES moves (10 by
default). SECONDS (60) is the flight whose frame intervals are taken; 0 leaves them out.

Everything is read from outside the pages, the same way for all of them, from Chromium's own
tracing (the "input" and "disabled-by-default-devtools.timeline.frame" categories):
- The input's time is Chromium's: the start of its EventLatency record, the moment the browser
  made the mouse event, sent through the DevTools protocol at a random moment of the refresh (the
  same moments for every page of a run).
- Chromium hands a mouse move to the page's main thread at the start of its next frame, before
  the page's requestAnimationFrame callbacks, where both pages read the pointer and draw. So the
  first frame that can show the move is the main frame that handled it (EventLatency's
  RendererMainProcessing): its commit is activated, drawn, submitted to the display compositor
  and presented; the present is the end of that frame's
  SubmitCompositorFrameToPresentationCompositorFrame.
- The frame intervals are the times between successive presents of the page's frames.
The game's page steers the goose toward the pointer from the frame that hears it (the goose
tilts toward it at once), and the square page moves its square there: the first frame drawn
after the page heard the move is the first that shows it.
"""

import os
import pathlib
import random
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_session import PageSession, StaticServer, wait_until  # noqa: E402

REFRESH_MS = 1000 / 60
TRACE = "input,blink.user_timing,disabled-by-default-devtools.timeline.frame"
PRESENT = "SubmitCompositorFrameToPresentationCompositorFrame"
# Where the pointer goes, in canvas pixels: two heights inside the goose's band, as the desktop's
# measure moves it.
POINTER_X, HIGH, LOW = 600, 180, 380
# Between moves: the goose settles at a new height within about half a second.
SETTLE_S = 0.5

# The game's page without its pictures: one is taken away after the pictures arrive and before
# the game starts, so the game plays its built-in look (as tests/web/browser_test.py does).
BUILT_IN = "/built-in.html"


def built_in_page(folder):
    html = (folder / "index.html").read_text()
    game_script = '<script async src="index.js"></script>'
    if game_script not in html:
        sys.exit("index.html no longer loads index.js as this benchmark expects")
    remove = ("<script>Module.onRuntimeInitialized = () => "
              "Module.FS_unlink('/assets/goose.png');</script>\n")
    return html.replace(game_script, remove + game_script)


# Each page: its address under the server's and whether it is the game (which takes off first).
PAGES = {
    "square at the pointer": ("square-page/", False),
    "game, built-in look": (BUILT_IN[1:], True),
    "game, pictures": ("", True),
}


class Session:
    """One page in a fresh browser, traced from its start."""

    def __init__(self, server, address, game):
        self.page = PageSession(server.url + address, trace_categories=TRACE)
        self.game = game
        if not wait_until(self.page.shows_a_frame, 60):
            self.page.close()
            sys.exit(f"{address or 'index.html'} drew no frame")
        self.left, self.top = self.page.driver.execute_script(
            "const box = document.getElementById('canvas').getBoundingClientRect();"
            "return [box.left, box.top]")

    def close(self):
        self.page.close()

    def mouse(self, kind, x, y, **more):
        """A mouse event at canvas pixel (x, y), through the DevTools protocol as a real mouse's
        comes through the browser."""
        self.page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": self.left + x, "y": self.top + y, **more})

    def click(self, x, y):
        self.mouse("mousePressed", x, y, button="left", clickCount=1)
        self.mouse("mouseReleased", x, y, button="left", clickCount=1)

    def flying(self):
        return self.page.canvas_cursor() == "none"

    def keep_flying(self, y):
        """The game's flight goes on: a flight that has ended (the goose too tired) is flown
        again with a click, as a player would."""
        if self.game and not self.flying():
            self.click(POINTER_X, y)
            if not wait_until(self.flying, 20):
                sys.exit("the flight did not start")

    def mark(self, name):
        self.page.driver.execute_script("performance.mark(arguments[0])", name)


def between_marks(events, first, last):
    """The events between the two performance marks, and the marks' times."""
    marks = {e["name"]: e["ts"] for e in events
             if "blink.user_timing" in e.get("cat", "") and e["name"] in (first, last)}
    if first not in marks or last not in marks:
        sys.exit(f"the trace lacks the marks {first} and {last}")
    return [e for e in events if marks[first] <= e.get("ts", -1) <= marks[last]], marks


def presents(events, pid):
    """The page's frames' submissions and presents, paired in order (the display compositor
    presents a renderer's frames in the order they came). Chromium reports each frame's stage
    twice, once for the main thread's part and once for the compositor's: one is kept."""
    begins = sorted({e["ts"] for e in events if e.get("name") == PRESENT and e["pid"] == pid
                     and e["ph"] == "b"})
    ends = sorted({e["ts"] for e in events if e.get("name") == PRESENT and e["pid"] == pid
                   and e["ph"] == "e"})
    return list(zip(begins, ends))


def move_latencies(events, start, stop):
    """For each mouse move between the times `start` and `stop` (trace microseconds): from the
    event's time to the present of the first frame drawn after the page's main thread handled it,
    in ms."""
    moves = [e for e in events if e.get("name") == "EventLatency" and e["ph"] == "b"
             and e["args"].get("event_latency", {}).get("event_type") == "MOUSE_MOVED_EVENT"
             and start <= e["ts"] <= stop]
    latencies = []
    for move in moves:
        pid = move["pid"]
        handled = [e["ts"] for e in events if e.get("name") == "RendererMainProcessing"
                   and e["ph"] == "e" and e["pid"] == pid and e["ts"] >= move["ts"]]
        if not handled:
            continue
        handled_at = min(handled)
        activated = [e["ts"] for e in events if e.get("name") == "ActivateLayerTree"
                     and e["pid"] == pid and e["ts"] > handled_at]
        if not activated:
            continue
        shown = [end for begin, end in presents(events, pid) if begin >= min(activated)]
        if shown:
            latencies.append((shown[0] - move["ts"]) / 1000)
    return latencies


def measure_latency(session, moments):
    """Moves the pointer between the two heights, a move at each of `moments` (fractions of a
    refresh) after the goose has settled; gives each move's latency in ms."""
    session.mouse("mouseMoved", POINTER_X, HIGH)
    if session.game:
        session.click(POINTER_X, HIGH)
        if not wait_until(session.flying, 20):
            sys.exit("the flight did not start")
    time.sleep(1.0)  # the goose comes to the pointer's height
    session.mark("hand-begin")
    for index, moment in enumerate(moments):
        y = LOW if index % 2 == 0 else HIGH
        session.keep_flying(HIGH if y == LOW else LOW)
        time.sleep(SETTLE_S + moment * REFRESH_MS / 1000)
        session.mouse("mouseMoved", POINTER_X, y)
    time.sleep(SETTLE_S)
    session.mark("hand-end")
    events = session.page.trace_events()
    _, marks = between_marks(events, "hand-begin", "hand-end")
    return move_latencies(events, marks["hand-begin"], marks["hand-end"])


def measure_intervals(session, seconds):
    """Flies for `seconds`, the pointer moving between the two heights every second; gives the
    intervals between the page's presents in ms."""
    session.mouse("mouseMoved", POINTER_X, HIGH)
    if session.game:
        session.click(POINTER_X, HIGH)
        if not wait_until(session.flying, 20):
            sys.exit("the flight did not start")
    session.mark("flight-begin")
    began = time.monotonic()
    step = 0
    while time.monotonic() - began < seconds:
        y = LOW if step % 2 == 0 else HIGH
        session.keep_flying(y)
        session.mouse("mouseMoved", POINTER_X, y)
        step += 1
        time.sleep(1.0)
    session.mark("flight-end")
    events = session.page.trace_events()
    inside, _ = between_marks(events, "flight-begin", "flight-end")
    pid = next((e["pid"] for e in inside if e.get("name") == PRESENT), None)
    shown = [end for _, end in presents(inside, pid)]
    return [(b - a) / 1000 for a, b in zip(shown, shown[1:])]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def interval_figures(intervals):
    """Median and 99th percentile in ms, late intervals (over 1.5 refreshes) and the refreshes
    they missed."""
    late = [i for i in intervals if i > 1.5 * REFRESH_MS]
    missed = sum(round(i / REFRESH_MS) - 1 for i in late)
    return statistics.median(intervals), percentile(intervals, 0.99), len(late), missed


def load():
    return os.getloadavg()[0]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    moves = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 60.0
    if not (folder / "square-page" / "index.html").exists():
        sys.exit(f"{folder}/square-page is missing: build the page with scripts/build-web")
    server = StaticServer(folder, {BUILT_IN: built_in_page(folder)})
    names = list(PAGES)
    latency = {name: [] for name in names}
    spread = {name: [] for name in names}
    loads = []
    try:
        for run in range(runs):
            moments = [random.Random(run * 1000 + i).random() for i in range(moves)]
            order = names[run % len(names):] + names[:run % len(names)]
            for name in order:
                loads.append(load())
                session = Session(server, *PAGES[name])
                try:
                    found = measure_latency(session, moments)
                finally:
                    session.close()
                if len(found) < moves // 2:
                    sys.exit(f"{name}: only {len(found)} of {moves} moves were traced")
                latency[name].append(statistics.median(found))
                print(f"run {run + 1}, {name}: hand to screen {latency[name][-1]:.1f} ms "
                      f"(median of {len(found)}; {min(found):.1f} to {max(found):.1f}; "
                      f"load {loads[-1]:.1f})", flush=True)
            if seconds <= 0:
                continue
            for name in order:
                loads.append(load())
                session = Session(server, *PAGES[name])
                try:
                    intervals = measure_intervals(session, seconds)
                finally:
                    session.close()
                figures = interval_figures(intervals)
                spread[name].append(figures)
                print(f"run {run + 1}, {name}: {len(intervals)} frame intervals over "
                      f"{seconds:.0f} s: median {figures[0]:.1f} ms, 99th percentile "
                      f"{figures[1]:.1f} ms, {figures[2]} late, {figures[3]} refreshes missed "
                      f"(load {loads[-1]:.1f})", flush=True)
    finally:
        server.close()

    median = statistics.median
    print(f"\nmedians over {runs} runs, load {min(loads):.1f} to {max(loads):.1f}:")
    reference = median(latency[names[0]])
    for name in names:
        own = median(latency[name])
        print(f"{name}: hand to screen {own:.1f} ms, {own - reference:+.1f} ms "
              f"({(own - reference) / REFRESH_MS:+.2f} refreshes) against the square")
        if spread[name]:
            columns = list(zip(*spread[name]))
            print(f"{name}: frame intervals median {median(columns[0]):.1f} ms, 99th percentile "
                  f"{median(columns[1]):.1f} ms ({median(columns[1]) / REFRESH_MS:.2f} "
                  f"refreshes), {median(columns[2]):.0f} late, {median(columns[3]):.0f} "
                  "refreshes missed")


if __name__ == "__main__":
    main()

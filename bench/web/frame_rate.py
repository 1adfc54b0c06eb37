#!/usr/bin/python3
"""Frames per second of the browser build in flight, in headless Chromium with software GL.

    usage: bench/web/frame_rate.py PAGE_FOLDER [SECONDS] [RUNS]

Each run opens the page, takes off, steers gently and counts the frames the page paints over
SECONDS (20 by default) of flight; for reference, the same browser counts the frames of an empty
page over the same time. Prints every run and the medians, and the ratio of the two.
"""

import pathlib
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


def count_frames(page, seconds):
    page.driver.set_script_timeout(seconds + 30)
    return page.driver.execute_async_script(COUNT_FRAMES, seconds)


def main():
    folder = pathlib.Path(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    server = StaticServer(folder)
    game_rates, blank_rates = [], []
    try:
        for run in range(runs):
            page = PageSession(server.url)
            try:
                wait_until(lambda: page.driver.execute_script(
                    "return typeof Module !== 'undefined' && Module.calledRun === true"), 60)
                page.move_to(512, 400)
                page.click_at(512, 400)
                if not wait_until(lambda: page.canvas_cursor() == "none", 20):
                    sys.exit("the flight did not start")
                page.move_to(600, 320)
                fps, longest = count_frames(page, seconds)
                game_rates.append(fps)
                page.driver.get("about:blank")
                blank_fps, blank_longest = count_frames(page, seconds)
                blank_rates.append(blank_fps)
                print(f"run {run + 1}: game {fps:.1f} fps (longest frame {longest:.0f} ms), "
                      f"empty page {blank_fps:.1f} fps (longest {blank_longest:.0f} ms)")
            finally:
                page.close()
    finally:
        server.close()
    game, blank = statistics.median(game_rates), statistics.median(blank_rates)
    print(f"median over {runs} runs of {seconds:.0f} s: game {game:.1f} fps, empty page "
          f"{blank:.1f} fps, ratio {game / blank:.2f}")


if __name__ == "__main__":
    main()

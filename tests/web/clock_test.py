#!/usr/bin/python3
"""The game's clock against the wall clock in the page, as the player sees it: the title's
"Click to take off" blinks on the game's clock, so the time between two of its blinks on the
page is the time the game counts for it. The page's counterpart of the desktop's
tests/window/game_clock_test.cpp.

    usage: tests/web/clock_test.py PAGE_FOLDER [PICTURES_FOLDER]

A watcher in the page looks at the words' box in every frame the browser paints, right after
the game has drawn it, and notes the frame's time (the browser's clock of that frame, which the
page's frame times come from too) whenever the words come or go. A change happened between the
frame before and the frame that shows it, so each duration is known to lie between two bounds,
however long the frames are on a busy machine. The pictures folder is not needed here.
"""

import pathlib
import sys
import unittest

from page_session import PageSession, ServedPageTest, time_scale, wait_until

PAGE_FOLDER = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None

# The dark box under "Click to take off", which stays while the words blink (game pixels).
TAKE_OFF_BOX = (322, 498, 380, 46)
# The game's clock between two appearances of the words (they show while sin(2.5 t) > -0.3), and
# how long they stay each time.
BLINK_PERIOD = 2 * 3.14159265358979 / 2.5
SHOWN_FOR = 1.5
# The game reads its frame's time a little after the browser stamps the frame.
ROUNDING = 0.05


def slowest(seconds):
    """A frame longer than a twentieth of a second moves the game on by only that much, so on a
    machine too busy to keep up the game's clock lags the wall clock, on purpose: then it may
    blink slower, up to twice as slow (more with TARVOLIN_TEST_TIME_SCALE, as the desktop's test
    allows), but never faster."""
    return seconds * (1 + time_scale()) + ROUNDING


# Each frame, after the game's own frame callback (it asked for its next frame first), copies the
# words' box of the canvas (a 2D canvas or a WebGL one alike, before the browser shows it) and
# counts the words' yellow. window.blinks gets [time of the frame before, time of the frame that
# shows the change, words shown] in seconds for every change.
WATCH_THE_WORDS = """
const [x, y, width, height] = arguments[0];
const game = document.getElementById('canvas');
const copy = document.createElement('canvas');
copy.width = width;
copy.height = height;
const context = copy.getContext('2d', {willReadFrequently: true});
window.blinks = [];
let shown = null, before = null;
function look(now) {
  context.drawImage(game, x, y, width, height, 0, 0, width, height);
  const pixels = context.getImageData(0, 0, width, height).data;
  let yellow = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
    if (r > 200 && g > 150 && g < 235 && b < 90) yellow += 1;
  }
  const words = yellow > 300;
  if (shown !== null && words !== shown) blinks.push([before / 1000, now / 1000, words]);
  shown = words;
  before = now;
  requestAnimationFrame(look);
}
requestAnimationFrame(look);
"""


class GameClockTest(ServedPageTest):
    def setUp(self):
        self.page = PageSession(self.server.url, (1280, 1000))
        self.addCleanup(self.page.close)

    def tearDown(self):
        self.assertEqual(self.page.console_faults(), [], "the console shows errors or warnings")

    def changes(self):
        return self.page.driver.execute_script("return window.blinks")

    def test_the_title_blinks_on_the_wall_clocks_seconds(self):
        self.assertTrue(wait_until(self.page.shows_a_frame), "the game drew no frame")
        self.page.driver.execute_script(WATCH_THE_WORDS, TAKE_OFF_BOX)
        # From a moment the words are gone, so the next appearance is seen as it happens: then
        # they show, go and show again. A game slower than allowed fails here already.
        seen = wait_until(lambda: appearances(self.changes()) >= 2,
                          10 + 2 * slowest(BLINK_PERIOD))
        changes = self.changes()
        self.assertTrue(seen, f"the words did not show, go and show again: {changes}")
        first, gone, again = cycle(changes)

        # Each change lies between the frame before and the frame that shows it.
        def least(start, end):
            return end[0] - start[1]

        def most(start, end):
            return end[1] - start[0]

        for name, start, end, seconds in (("from one blink to the next", first, again,
                                           BLINK_PERIOD),
                                          ("how long the words show", first, gone, SHOWN_FOR)):
            with self.subTest(name):
                self.assertGreater(most(start, end), seconds - ROUNDING,
                                   f"the game's {seconds:.2f} s took at most "
                                   f"{most(start, end):.2f} s of the wall clock")
                self.assertLess(least(start, end), slowest(seconds),
                                f"the game's {seconds:.2f} s took at least "
                                f"{least(start, end):.2f} s of the wall clock")


def appearances(changes):
    """Appearances of the words after the first time they were seen going."""
    gone = next((i for i, change in enumerate(changes) if not change[2]), None)
    return 0 if gone is None else sum(1 for change in changes[gone:] if change[2])


def cycle(changes):
    """The first appearance after the words were seen going, their going after it, and the next
    appearance."""
    gone = next(i for i, change in enumerate(changes) if not change[2])
    after = changes[gone + 1:]
    return after[0], after[1], after[2]


if __name__ == "__main__":
    if PAGE_FOLDER is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)

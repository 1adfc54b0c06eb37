#!/usr/bin/python3
"""Plays the browser build in headless Chromium, the way a player's mouse and keyboard would.

    usage: tests/web/browser_test.py PAGE_FOLDER PICTURES_FOLDER

PAGE_FOLDER holds index.html and its files; PICTURES_FOLDER is the folder packed into the page.
The page is served from the loopback address; screenshots of the canvas are checked with pixel
probes and kept in PAGE_FOLDER/test-shots; the console must stay free of errors.
"""

import pathlib
import sys
import time
import unittest

from PIL import Image

from page_session import HEIGHT, WIDTH, PageSession, StaticServer, wait_until

PAGE_FOLDER = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None
PICTURES_FOLDER = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
# The title screen in the built-in look, as the game paints it (make screenshots).
BUILT_IN_TITLE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "screenshots" / "title.png"
SETTLE = 20.0  # seconds; generous, the machine may be busy

# "TARVOLIN" in white at the top of the title screen; nothing else there is pure white.
TITLE_WORD = (300, 60, 424, 75)
# "PAUSED" in white, centred on baseline 288.
PAUSED_WORD = (350, 230, 324, 60)
# The goose flies at x 230; its darkest pixels (neck, head, wing tips) are the darkest things in
# this column, which starts right of the score panel.
GOOSE_COLUMN = (205, 40, 85, 515)
# The dark pixels of a level goose sit about this far above its centre.
DARK_ABOVE_CENTRE = 10
# Above the pause notice: plain world, for comparing brightness before and during the pause.
UPPER_WORLD = (0, 0, WIDTH, 220)
# The title screen lies under a black veil of alpha 0.25.
TITLE_VEIL_KEEPS = 0.75


def pixels_in(picture, box, test):
    x0, y0, w, h = box
    return [(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)
            if test(picture.getpixel((x, y)))]


def pure_white(c):
    return min(c) >= 252


def near_black(c):
    return max(c) < 45


def mean_brightness(picture, box):
    x0, y0, w, h = box
    region = picture.crop((x0, y0, x0 + w, y0 + h))
    return sum(sum(c) for c in region.getdata()) / (w * h)


def probes_matching(picture, reference, probes, tolerance):
    return [p for p in probes if all(abs(a - b) <= tolerance
                                     for a, b in zip(picture.getpixel(p), reference.getpixel(p)))]


def goose_row(picture):
    dark = pixels_in(picture, GOOSE_COLUMN, near_black)
    return sum(y for _, y in dark) / len(dark) if dark else None


class PageTest(unittest.TestCase):
    window = (1280, 1000)  # leaves room above and below the canvas
    starts_on_title = True
    page = ""  # the page's address under the server's, when not index.html
    extra_pages = {}  # address path to HTML text, served beside the folder's files

    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(PAGE_FOLDER, cls.extra_pages)
        cls.shots = PAGE_FOLDER / "test-shots"
        cls.shots.mkdir(exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.page = PageSession(self.server.url + self.page, self.window)
        self.addCleanup(self.page.close)
        if self.starts_on_title:
            self.title = self.wait_for_shot(
                "title", lambda s: len(pixels_in(s, TITLE_WORD, pure_white)) > 2000)
            self.assertIsNotNone(self.title, "no title screen appeared")

    def tearDown(self):
        # The page reports nothing worse than information: no error, no warning, no art line.
        self.assertEqual(self.noisy_console(), [], "the console shows errors or warnings")

    def noisy_console(self):
        return [(level, text) for level, text in self.page.read_console() if level != "INFO"]

    def wait_for_shot(self, name, wanted, timeout=SETTLE):
        """Screenshots until one passes `wanted`; keeps the last one as NAME.png and gives it
        when it passed."""
        last = None

        def take():
            nonlocal last
            last = self.page.screenshot()
            return wanted(last)

        passed = wait_until(take, timeout)
        if last is not None:
            last.save(self.shots / f"{self.id().split('.')[-1]}-{name}.png")
        return last if passed else None

    def take_off(self):
        self.assertNotEqual(self.page.canvas_cursor(), "none", "the title hides the cursor")
        self.page.click_at(512, 400)
        self.assertTrue(wait_until(lambda: self.page.canvas_cursor() == "none", SETTLE),
                        "the cursor still shows after the click on the title")

    def steer_to(self, name, row, move):
        """Moves the pointer with `move` and waits for the goose to settle near `row`."""
        move()
        shot = self.wait_for_shot(name, lambda s: (r := goose_row(s)) is not None
                                  and abs(r - (row - DARK_ABOVE_CENTRE)) < 30)
        return goose_row(shot) if shot else None


def page_without_pictures():
    """index.html, with the packed pictures taken away after they arrive and before the game
    starts: the game's search for them fails as it does where none were packed."""
    html = (PAGE_FOLDER / "index.html").read_text()
    game_script = '<script async src="index.js"></script>'
    if game_script not in html:
        raise AssertionError("index.html no longer loads index.js as this test expects")
    remove = ("<script>Module.onRuntimeInitialized = () => "
              "Module.FS_unlink('/assets/goose.png');</script>\n")
    return html.replace(game_script, remove + game_script)


class TitleTest(PageTest):
    def test_title_screen_draws_the_packed_pictures(self):
        # The sky picture fills the window behind the title's veil; away from the title's words
        # and the clouds drifting by, the page shows it pixel for pixel.
        sky = Image.open(PICTURES_FOLDER / "sky_north.png").convert("RGB").resize(
            (WIDTH, HEIGHT), Image.BILINEAR)
        probes = [(x, y) for x in range(40, WIDTH, 80) for y in (8, 28, 48)]

        def sky_matches(c, expected):
            return all(abs(a - b * TITLE_VEIL_KEEPS) <= 16 for a, b in zip(c, expected))

        matching = [p for p in probes if sky_matches(self.title.getpixel(p), sky.getpixel(p))]
        self.assertGreaterEqual(len(matching), 0.6 * len(probes),
                                f"sky picture seen at only {len(matching)} of {len(probes)} probes")


class NoPicturesTest(PageTest):
    page = "no-pictures.html"
    extra_pages = {"/no-pictures.html": page_without_pictures()} if PAGE_FOLDER else {}

    def tearDown(self):
        # The game's one line about its art, as a warning (the page's standard error), and
        # nothing else.
        art_line = '"Art not loaded (assets folder not found); using built-in shapes."'
        noisy = self.noisy_console()
        self.assertEqual([level for level, _ in noisy], ["WARNING"], noisy)
        self.assertTrue(noisy[0][1].endswith(art_line), noisy[0][1])

    def test_without_pictures_the_console_says_so_and_the_built_in_look_plays(self):
        # The built-in ground is flat colour under a few grass strokes, where the picture look has
        # snow: along its bottom rows the title shows the game's own screenshot of its built-in
        # title (within two levels a channel), away from the strokes.
        builtin = Image.open(BUILT_IN_TITLE).convert("RGB")
        probes = [(x, y) for x in range(40, WIDTH, 80) for y in (600, 615, 630, 638)]
        matching = probes_matching(self.title, builtin, probes, 2)
        self.assertGreaterEqual(
            len(matching), 0.8 * len(probes),
            f"built-in ground seen at only {len(matching)} of {len(probes)} probes")

        self.take_off()
        low = self.steer_to("low", 480, lambda: self.page.move_to(600, 480))
        high = self.steer_to("high", 120, lambda: self.page.move_to(600, 120))
        self.assertIsNotNone(low, "no goose near the pointer low down")
        self.assertIsNotNone(high, "no goose near the pointer high up")


class FlightTest(PageTest):
    def test_click_takes_off_and_the_goose_follows_the_mouse_also_beside_the_canvas(self):
        self.take_off()
        high = self.steer_to("high", 120, lambda: self.page.move_to(600, 120))
        low = self.steer_to("low", 480, lambda: self.page.move_to(600, 480))
        self.assertIsNotNone(high, "no goose near the pointer high up")
        self.assertIsNotNone(low, "no goose near the pointer low down")
        self.assertGreater(low - high, 300, "the goose did not follow the pointer down")

        # With a button held the pointer leaves the canvas upwards; the goose climbs to the top of
        # its band, y 70, because the page keeps reporting the mouse.
        def drag_above():
            self.page.press_at(600, 480)
            self.page.move_to(600, -30)

        top = self.steer_to("above-canvas", 70, drag_above)
        self.page.release()
        self.assertIsNotNone(top, "the goose did not climb while the pointer was above the canvas")
        self.assertEqual(self.page.canvas_cursor(), "none", "the flight shows the cursor")

    def test_p_pauses_under_a_dark_veil_and_space_resumes(self):
        self.take_off()
        self.page.move_to(600, 450)
        flying = self.page.screenshot()
        flying_light = mean_brightness(flying, UPPER_WORLD)

        self.page.press_key("p")
        # Only the notice is pure white under the pause's veil (the pictures' clouds are too, in
        # flight, so a white count alone cannot tell the two apart).
        paused = self.wait_for_shot("paused", lambda s: len(pixels_in(s, PAUSED_WORD, pure_white)) > 1000)
        self.assertIsNotNone(paused, "no white PAUSED appeared after P")
        # The frame lies under a black veil of alpha 0.4: the world keeps 0.6 of its light.
        ratio = mean_brightness(paused, UPPER_WORLD) / flying_light
        self.assertTrue(0.45 < ratio < 0.75, f"paused frame has {ratio:.2f} of the flight's light")
        self.assertTrue(wait_until(lambda: self.page.canvas_cursor() != "none", SETTLE),
                        "the pause screen hides the cursor")

        self.page.press_key(" ")
        resumed = self.wait_for_shot(
            "resumed", lambda s: mean_brightness(s, UPPER_WORLD) > 0.85 * flying_light)
        self.assertIsNotNone(resumed, "the veil stayed after Space")
        self.assertTrue(wait_until(lambda: self.page.canvas_cursor() == "none", SETTLE),
                        "the resumed flight shows the cursor")


class ScrollTest(PageTest):
    window = (1280, 600)  # lower than the game
    starts_on_title = False  # the canvas shows smaller than its pixels, too small to screenshot

    def test_the_game_keys_and_scrolling_keys_leave_the_page_where_it_is(self):
        driver = self.page.driver
        self.assertTrue(wait_until(lambda: driver.execute_script(
            "return typeof Module !== 'undefined' && Module.calledRun === true"), SETTLE))
        # The page fits any window and keeps still by itself; undone here, so that the keys are
        # on a page that could scroll.
        driver.execute_script("document.documentElement.style.overflow = 'auto';"
                              "document.body.style.position = 'static';"
                              "document.body.style.height = '2000px';")
        driver.execute_script("window.scrollTo(0, 60)")
        self.assertEqual(self.page.scroll_offset()[1], 60, "the page cannot scroll at all")
        driver.execute_script("window.scrollTo(0, 0)")
        for key in (" ", "\ue00f", "\ue015", "\ue010"):  # Space, Page Down, Arrow Down, End
            self.page.press_key(key)
        time.sleep(1.0)  # the browser scrolls smoothly, over several frames
        self.assertEqual(self.page.scroll_offset(), [0, 0])


if __name__ == "__main__":
    if PICTURES_FOLDER is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)

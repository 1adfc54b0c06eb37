#!/usr/bin/python3
"""Plays the browser build at device pixel ratios 1, 2 and 3, in a desktop window with the mouse
and on a phone held sideways with a finger, and fills the screen with the page's fullscreen
control.

    usage: tests/web/pixel_ratio_test.py PAGE_FOLDER PICTURES_FOLDER

At every ratio: the canvas's backing store is the picture's size on the page in device pixels
(where the CPU paints, up to its most, see CPU_MOST_SCALE); the pointer reaches the same game
rows, and above the picture the top of the goose's band; the title's letters are no more blurred
at 2x than at 1x; the fullscreen control fills the screen with the picture between black bars, at
the screen's pixels, and gives the page back as it was. With WebGL on, the page is made to see a
GPU, so the WebGL route draws; with WebGL off, the 2D canvas does. Screenshots go to
PAGE_FOLDER/test-shots.
"""

import pathlib
import sys
import unittest

from selenium.webdriver.common.by import By

from browser_test import browser_with_webgl_named, GPU_NAME, page_with_script_first
from mobile_test import (DARK_ABOVE_CENTRE, PHONE, STARTER, STARTER_PAGE, TITLE_WORD, Phone,
                         goose_row, white_in)
from page_session import HEIGHT, WIDTH, ServedPageTest, wait_until, without_webgl

PAGE_FOLDER = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None
SETTLE = 20.0  # seconds; generous, the machine may be busy

# The most device pixels to one game pixel the page's CPU paints (kCpuMostScale in
# src/host/web/page_backing_store.h); the browser stretches the rest.
CPU_MOST_SCALE = 1.0
# The longest side of the backing store the page asks for (MOST_BACKING_SIDE in index.html): a
# side every WebGL device holds.
MOST_BACKING_SIDE = 4096
# The page that sees a GPU: SDL's WebGL renderer draws (on SwiftShader here).
GPU_PAGE = "gpu-ratio.html"

# Each place the page is played: its page area and the picture's size on it before and in
# fullscreen (CSS pixels), whether a finger plays there, and whether there is room above the
# picture for the pointer to leave it. The mouse's picture fills the page; the finger's leaves
# room beside it for the controls.
PLACES = {
    # A desktop window a little taller than the game; the screen is wider than the game.
    "desktop": ((1024, 760), (1024, 640), (1280, 720), (1152, 720), False, True),
    # A phone held sideways, its browser's bar above the page until the page fills the screen.
    "phone": ((PHONE[0], PHONE[1] - 50), (544, 340), PHONE, (624, 390), True, False),
}
RATIOS = (1, 2, 3)


def expected_backing(shown_width, shown_height, ratio, drawing):
    """The backing store for a picture shown at that size: its device pixels, or where the CPU
    paints, no more than CPU_MOST_SCALE of the game's."""
    ratio = min(ratio, MOST_BACKING_SIDE / max(shown_width, shown_height))
    width, height = round(shown_width * ratio), round(shown_height * ratio)
    scale = min(width / WIDTH, height / HEIGHT)
    if drawing == "2d" and scale > CPU_MOST_SCALE:
        shrink = CPU_MOST_SCALE / scale
        return round(width * shrink), round(height * shrink)
    return width, height


def edge_width(picture, scale):
    """How many device pixels the title's white letters take to fade into the dark ground round
    them, on average over every left and right edge of a letter's stroke in the title word's
    box: the pixels whose light falls steadily from a letter's white to the ground's. Edges onto
    a drifting cloud, whose light the ramp does not reach down to, are left out."""
    x0, y0, w, h = (round(v * scale) for v in TITLE_WORD)
    light = [[min(picture.getpixel((x, y))) for x in range(x0, x0 + w)] for y in range(y0, y0 + h)]
    edges = fading = 0
    for row in light:
        for x in range(1, len(row) - 1):
            for step in (-1, 1):
                if row[x] < 235 or row[x + step] >= 235:
                    continue
                here = x + step
                while 0 <= here < len(row) and 100 < row[here] < row[here - step]:
                    here += step
                if 0 <= here < len(row) and row[here] <= 100:
                    edges += 1
                    fading += abs(here - x) - 1
    return fading / edges if edges else None


class PixelRatioTest(ServedPageTest):
    extra_pages = {STARTER: STARTER_PAGE,
                   **(page_with_script_first(GPU_PAGE, browser_with_webgl_named(GPU_NAME, False))
                      if PAGE_FOLDER else {})}

    def open(self, place, ratio):
        viewport, _, _, _, touch, _ = PLACES[place]
        # WebGL on: the page made to see a GPU, so the WebGL route is the one measured.
        self.phone = Phone(self.server, viewport, touch, ratio,
                           "" if without_webgl() else GPU_PAGE)
        return self.phone

    def save(self, name, picture):
        picture.save(self.shots / f"{self.id().split('.')[-1]}-{name}.png")

    def backing(self):
        return tuple(self.phone.script(
            "const c = document.getElementById('canvas'); return [c.width, c.height];"))

    def assert_backing_follows_the_page(self, drawing):
        """Waits for the game to give the canvas the backing store for its size on the page."""
        phone = self.phone
        _, _, shown_width, shown_height = phone.box("canvas")
        wanted = expected_backing(shown_width, shown_height, phone.ratio, drawing)
        self.assertTrue(wait_until(lambda: self.backing() == wanted, SETTLE),
                        f"backing store {self.backing()} for a picture of {shown_width}x"
                        f"{shown_height} at ratio {phone.ratio}, not {wanted}")

    def assert_picture_fits(self, page, size):
        """Waits for the picture to be shown at `size`, centred on a page of size `page`."""
        def fits():
            left, top, width, height = self.phone.box("canvas")
            return (round(width), round(height)) == size and \
                abs(left * 2 + width - page[0]) <= 1 and abs(top * 2 + height - page[1]) <= 1
        self.assertTrue(wait_until(fits, SETTLE),
                        f"the picture is at {self.phone.box('canvas')}, not {size} centred")

    def point(self, x, y):
        """The mouse or a finger at page point (x, y), moved there or put down."""
        phone = self.phone
        if phone.touch_screen:
            phone.drag((x, y), (x, y), steps=1)
        else:
            phone.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def lift(self):
        if self.phone.touch_screen:
            self.phone.lift()

    def goose_at(self, name, row, x, y):
        """Points at page point (x, y) and waits for the goose to settle near game row `row`."""
        self.point(x, y)
        last = None

        def settled():
            nonlocal last
            last = self.phone.picture()
            seen = goose_row(*last)
            return seen is not None and abs(seen - (row - DARK_ABOVE_CENTRE)) < 30

        passed = wait_until(settled, SETTLE)
        self.lift()
        self.save(name, last[0])
        return passed

    def press_fullscreen(self):
        phone = self.phone
        left, top, width, height = phone.box("fullscreen")
        self.assertGreater(width, 0, "no fullscreen control")
        if phone.touch_screen:
            phone.tap(left + width / 2, top + height / 2)
        else:
            phone.driver.find_element(By.ID, "fullscreen").click()

    def test_backing_store_pointer_sharpness_and_fullscreen_at_every_ratio(self):
        sharpness = {}
        for place in PLACES:
            for ratio in RATIOS:
                with self.subTest(place=place, ratio=ratio):
                    phone = self.open(place, ratio)
                    try:
                        self.play(place, ratio, sharpness)
                    finally:
                        phone.close()

    def test_a_backing_store_wider_than_a_gpu_holds_keeps_the_shape_within_it(self):
        # A picture of 1024x640 CSS pixels at ratio 5 is 5120 device pixels wide.
        self.phone = phone = Phone(self.server, (1024, 640), False, 5,
                                   "" if without_webgl() else GPU_PAGE)
        self.addCleanup(phone.close)
        self.assertTrue(wait_until(phone.session.drawing, SETTLE), "the page chose no drawing")
        drawing = phone.session.drawing()
        self.assertEqual(tuple(round(v) for v in phone.box("canvas")[2:]), (1024, 640))
        self.assert_backing_follows_the_page(drawing)
        if drawing == "webgl":
            self.assertEqual(self.backing(), (4096, 2560))
        self.assertEqual(phone.session.console_faults(), [],
                         "the console shows errors or warnings")

    def play(self, place, ratio, sharpness):
        viewport, shown, screen, filled, touch, room_above = PLACES[place]
        phone = self.phone
        self.assert_picture_fits(viewport, shown)
        drawing = phone.session.drawing()
        self.assertEqual(drawing, "2d" if without_webgl() else "webgl")
        self.assertEqual(phone.script("return devicePixelRatio"), ratio)
        before = phone.box("canvas")

        # The title's letters: at 2x, where the game draws at the device's pixels, their edges
        # take no more device pixels than at 1x, where a picture drawn at 1x and stretched by the
        # browser takes about three times as many. (Past CPU_MOST_SCALE the 2D canvas is such a
        # stretched picture, by design.)
        def title_shown():
            # One screenshot a look: at 3x a screenshot of the page takes seconds on a busy
            # machine.
            image, scale = phone.picture()
            return white_in(image, scale, TITLE_WORD) > 1000 * scale ** 2

        self.assertTrue(wait_until(title_shown, SETTLE),
                        "no title word where the picture should show it")
        title, scale = phone.picture()
        self.save(f"{place}-{ratio}x-title", title)
        sharpness[(place, ratio)] = edge_width(title, scale)
        _, _, shown_width, shown_height = before
        at_device_pixels = expected_backing(shown_width, shown_height, ratio, drawing) == \
            (round(shown_width * ratio), round(shown_height * ratio))
        if ratio == 2 and at_device_pixels and (place, 1) in sharpness:
            self.assertLessEqual(sharpness[(place, 2)], sharpness[(place, 1)] + 0.5,
                                 f"the title's edges are blurred at 2x: {sharpness}")
        self.assert_backing_follows_the_page(drawing)

        # A click, or a tap, at a point of the picture; then the pointer at game rows
        # 450 and 120 brings the goose there, and above the picture to the top of its
        # band, at every ratio.
        at = phone.on_page(512, 400)
        if touch:
            phone.tap(*at)
        else:
            phone.mouse_at(512, 400, click=True)
        self.assertTrue(wait_until(phone.flying, SETTLE), "no take-off")
        for row in (450, 120):
            self.assertTrue(self.goose_at(f"{place}-{ratio}x-{row}", row,
                                          *phone.on_page(700, row)),
                            f"the goose did not come to game row {row}")
        if room_above:
            left, top, _, _ = before
            self.assertTrue(self.goose_at(f"{place}-{ratio}x-above", 70,
                                          left + 300, top / 2),
                            "the pointer above the picture did not steer to the top")

        # Fullscreen: the page's element fills the screen (the browser's window
        # becomes the screen, which the test plays here), the picture fits it
        # between black bars at the screen's pixels; the control again leaves.
        self.press_fullscreen()
        self.assertTrue(wait_until(lambda: phone.script(
            "return document.fullscreenElement === document.documentElement")),
            "the fullscreen control did not fill the screen")
        phone.set_viewport(screen)
        self.assert_picture_fits(screen, filled)
        self.assert_backing_follows_the_page(drawing)
        left = phone.box("canvas")[0]
        whole = phone.screenshot()
        self.save(f"{place}-{ratio}x-fullscreen", whole)
        self.assertEqual(whole.size, (screen[0] * ratio, screen[1] * ratio))
        # The bars, beside the picture, are black (on a phone, away from the
        # controls in the right one).
        bar = whole.getpixel((round(left / 2 * ratio), round(whole.height * 0.9)))
        self.assertEqual(bar, (0, 0, 0), "the bars beside the picture are not black")

        self.press_fullscreen()
        self.assertTrue(wait_until(lambda: phone.script(
            "return document.fullscreenElement === null")),
            "the fullscreen control did not leave fullscreen")
        phone.set_viewport(viewport)
        self.assertTrue(wait_until(lambda: phone.box("canvas") == before),
                        f"the picture is at {phone.box('canvas')}, not {before}")
        self.assert_backing_follows_the_page(drawing)
        self.assertNotEqual(phone.screenshot().getpixel((2, 2)), (0, 0, 0),
                            "the page stayed black after fullscreen")
        self.assertEqual(phone.session.console_faults(), [],
                         "the console shows errors or warnings")


if __name__ == "__main__":
    if PAGE_FOLDER is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)

#!/usr/bin/python3
"""Plays the browser build as a phone or a tablet shows it: headless Chromium emulating a touch
screen of a given size, fingers sent through the DevTools protocol.

    usage: tests/web/mobile_test.py PAGE_FOLDER PICTURES_FOLDER

Checks that a finger plays as the mouse does, that the game's picture fills the screen with its
shape kept, that the browser's own gestures stay out of the game, and that the page plays again
without the network once it has been opened. Screenshots go to PAGE_FOLDER/test-shots.
"""

import io
import pathlib
import re
import shutil
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from page_session import (HEIGHT, WIDTH, PageSession, ServedPageTest, StaticServer,
                          light_is_back, under_the_pause_veil, wait_until, world_light)

PAGE_FOLDER = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None
SETTLE = 20.0  # seconds; generous, the machine may be busy

# A phone held sideways, as Chromium's own phone presets give it (CSS pixels).
PHONE = (844, 390)
# The page opened first at a plain address that is no game page: the phone is set up before the
# game's page loads, so the game starts as it would on the phone.
STARTER = "/starter.html"
STARTER_PAGE = '<!doctype html><link rel="icon" href="data:,"><canvas id="canvas"></canvas>'

# The goose flies at x 230, its darkest pixels (neck, head, wing tips) the darkest things in this
# column of the game's picture, right of the score panel (game pixels).
GOOSE_COLUMN = (205, 40, 85, 515)
# The dark pixels of a level goose sit about this far above its centre.
DARK_ABOVE_CENTRE = 10
# The page's files, as the build writes them.
PAGE_FILES = ("index.html", "index.js", "index.wasm", "index.data", "service-worker.js",
              "manifest.webmanifest", "icons/tarvolin-64.png", "icons/tarvolin-128.png",
              "icons/tarvolin-256.png")
# "TARVOLIN" in white at the top of the title screen (game pixels).
TITLE_WORD = (300, 60, 424, 75)
# "PAUSED" in white, centred on baseline 288 (game pixels).
PAUSED_WORD = (350, 230, 324, 60)
# "STAMINA" in white on the heads-up display's bar: only an unveiled flight frame has it (game
# pixels).
STAMINA_LABEL = (462, 20, 100, 20)


def near_black(c):
    return max(c) < 60


def pure_white(c):
    return min(c) >= 235


class Phone:
    """One headless Chromium showing a page in a viewport of `viewport` CSS pixels: a phone's or
    a tablet's touch screen, or with `touch` false a desktop window played with the mouse; at a
    device pixel ratio of `ratio`. `page` is the page's address under the server's."""

    def __init__(self, server, viewport, touch=True, ratio=1, page=""):
        self.session = PageSession(server.url + STARTER[1:], viewport)
        self.driver = self.session.driver
        self.touch_screen = touch
        self.ratio = ratio
        self.set_viewport(viewport)
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.driver.get(server.url + page)
        self.wait_for_game()

    def set_viewport(self, viewport):
        """The browser's page area becomes `viewport` CSS pixels, as a window's does when it is
        resized or fills the screen."""
        width, height = viewport
        upright = height > width
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.ratio,
            "mobile": self.touch_screen,
            "screenOrientation": {"type": "portraitPrimary" if upright else "landscapePrimary",
                                  "angle": 0 if upright or not self.touch_screen else 90}})

    def close(self):
        self.session.close()

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def wait_for_game(self):
        if not wait_until(self.session.shows_a_frame, SETTLE * 2):
            raise AssertionError("the game did not start")

    def box(self, element_id):
        """An element's place on the page: left, top, width, height in CSS pixels."""
        return self.script(
            "const b = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];", element_id)

    def page_size(self):
        return self.script("return [document.documentElement.clientWidth, "
                           "document.documentElement.clientHeight]")

    def on_page(self, x, y):
        """Where game pixel (x, y) is on the page, through the picture's scale."""
        left, top, width, height = self.box("canvas")
        return left + x * width / WIDTH, top + y * height / HEIGHT

    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def mouse_at(self, x, y, click=False):
        """Moves the mouse to game pixel (x, y), and clicks there when asked."""
        left, top, width, height = self.box("canvas")
        page_x, page_y = self.on_page(x, y)
        # WebDriver measures from the element's centre, in whole CSS pixels.
        chain = ActionChains(self.driver).move_to_element_with_offset(
            self.driver.find_element(By.ID, "canvas"),
            round(page_x - left - width / 2), round(page_y - top - height / 2))
        (chain.click() if click else chain).perform()

    def tap(self, x, y):
        """A finger put down and lifted at page point (x, y)."""
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def drag(self, start, end, steps=8):
        """A finger put down at `start`, moved to `end` and held there."""
        self.touch("touchStart", [start])
        for step in range(1, steps + 1):
            f = step / steps
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * f,
                                      start[1] + (end[1] - start[1]) * f)])

    def lift(self):
        self.touch("touchEnd", [])

    def screenshot(self):
        """The whole screen as the player sees it, an RGB picture of the viewport's size in
        device pixels."""
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def picture(self):
        """The game's picture cut out of the screen: (picture, scale from game to device
        pixels)."""
        left, top, width, height = (v * self.ratio for v in self.box("canvas"))
        crop = self.screenshot().crop((round(left), round(top), round(left + width),
                                       round(top + height)))
        return crop, width / WIDTH

    def frames_pass(self, count):
        """Waits until the browser has run `count` more animation frames, in each of which the
        game draws one; fails the wait if it does not within the time-out."""
        self.script("""
            if (window.framesPassed === undefined) {
              window.framesPassed = 0;
              const count = () => { framesPassed += 1; requestAnimationFrame(count); };
              requestAnimationFrame(count);
            }""")
        start = self.script("return framesPassed")
        if not wait_until(lambda: self.script("return framesPassed") >= start + count, SETTLE):
            raise AssertionError(f"the page ran fewer than {count} frames")

    def flying(self):
        # The game hides the cursor over the canvas exactly while a flight runs.
        return self.script(
            "return getComputedStyle(document.getElementById('canvas')).cursor") == "none"

    def scroll_and_zoom(self):
        return self.script("return [scrollX, scrollY, visualViewport.scale, "
                           "visualViewport.offsetLeft, visualViewport.offsetTop]")


def goose_row(picture, scale):
    """The mean row of the goose's darkest pixels in game pixels, or None when none are seen."""
    x0, y0, w, h = (round(v * scale) for v in GOOSE_COLUMN)
    dark = [y for y in range(y0, min(y0 + h, picture.height)) for x in range(x0, x0 + w)
            if near_black(picture.getpixel((x, y)))]
    return sum(dark) / len(dark) / scale if dark else None


def white_in(picture, scale, box):
    x0, y0, w, h = (round(v * scale) for v in box)
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
               if pure_white(picture.getpixel((x, y))))


def shows_the_pause(picture, scale, flying_light):
    """Whether the picture is the pause screen: the white PAUSED notice over the world under the
    pause's veil."""
    return (white_in(picture, scale, PAUSED_WORD) > 300 * scale * scale
            and under_the_pause_veil(picture, flying_light, scale))


class PhoneTest(ServedPageTest):
    viewport = PHONE
    extra_pages = {STARTER: STARTER_PAGE}

    def setUp(self):
        self.phone = self.open_phone(self.viewport)

    def open_phone(self, viewport, touch=True):
        phone = Phone(self.server, viewport, touch)
        self.addCleanup(phone.close)
        return phone

    def tearDown(self):
        self.assertEqual(self.phone.session.console_faults(), [],
                         "the console shows errors or warnings")

    def save(self, name, picture):
        picture.save(self.shots / f"{self.id().split('.')[-1]}-{name}.png")

    def take_off(self, at=(512, 400)):
        self.assertFalse(self.phone.flying(), "a flight runs before the tap")
        self.phone.tap(*self.phone.on_page(*at))
        self.assertTrue(wait_until(self.phone.flying, SETTLE), "the tap did not take off")

    def steer_to(self, name, row, move):
        """Moves the finger with `move`; gives the goose's row once it settles near game row
        `row`, or None."""
        move()
        last = None

        def settled():
            nonlocal last
            last = self.phone.picture()
            seen = goose_row(*last)
            return seen is not None and abs(seen - (row - DARK_ABOVE_CENTRE)) < 30

        passed = wait_until(settled, SETTLE)
        self.save(name, last[0])
        return goose_row(*last) if passed else None

    def wait_for_picture(self, name, wanted):
        """The game's picture once `wanted(picture, scale)` holds for it, or None; the last one
        seen is kept under `name`."""
        last = None

        def seen():
            nonlocal last
            last = self.phone.picture()
            return wanted(*last)

        passed = wait_until(seen, SETTLE)
        self.save(name, last[0])
        return last[0] if passed else None

    def flight_light(self):
        """The light of the world in a frame known to be drawn in flight, without a veil."""
        flying = self.wait_for_picture(
            "flying", lambda p, s: white_in(p, s, STAMINA_LABEL) > 12 * s * s)
        self.assertIsNotNone(flying, "no flight frame with its stamina label")
        return world_light(flying, self.phone.picture()[1])


class TouchTest(PhoneTest):
    def test_a_tap_takes_off_and_the_finger_steers_also_beside_the_picture(self):
        self.take_off()
        phone = self.phone
        high = self.steer_to("high", 120, lambda: phone.drag(phone.on_page(600, 400),
                                                            phone.on_page(600, 120)))
        phone.lift()
        self.assertIsNotNone(high, "the goose did not climb to a finger high up")
        # A finger put down again in flight steers from where it lands and is no click: the
        # flight goes on.
        low = self.steer_to("low", 480, lambda: phone.drag(phone.on_page(600, 480),
                                                          phone.on_page(600, 480)))
        self.assertIsNotNone(low, "the goose did not sink to a finger low down")
        self.assertTrue(phone.flying(), "a second finger in flight stopped the flight")
        phone.lift()

        # In the margin beside the picture, and below the screen's edge, the finger still steers:
        # low down in the margin the goose sinks, then the finger slides up past the picture's top
        # and the goose climbs to the top of its band, y 70.
        left, top, _, height = phone.box("canvas")
        self.assertGreater(left, 20, "no margin beside the picture on a phone held sideways")
        margin_low = self.steer_to("margin-low", 500, lambda: phone.drag(
            (left / 2, top + height / 2), phone.on_page(0, 500)))
        self.assertIsNotNone(margin_low, "a finger in the margin did not steer")
        top_row = self.steer_to("margin-top", 70, lambda: phone.drag(
            phone.on_page(0, 500), (left / 2, 0)))
        phone.lift()
        self.assertIsNotNone(top_row, "a finger above the picture did not steer to the top")

    def test_the_pause_control_pauses_and_a_tap_resumes(self):
        phone = self.phone
        control = phone.box("pause")
        canvas = phone.box("canvas")
        self.assertGreater(control[2], 0, "no pause control on a touch screen")
        # Beside the picture, not over it: the picture stays as the game draws it.
        self.assertTrue(control[0] >= canvas[0] + canvas[2] or control[1] + control[3] <= canvas[1],
                        f"the pause control {control} lies over the picture {canvas}")
        self.take_off()
        flying_light = self.flight_light()
        phone.tap(control[0] + control[2] / 2, control[1] + control[3] / 2)
        self.assertTrue(wait_until(lambda: not phone.flying(), SETTLE), "the control did not pause")
        paused = self.wait_for_picture(
            "paused", lambda p, s: shows_the_pause(p, s, flying_light))
        self.assertIsNotNone(paused, "no PAUSED notice over a veiled world after the pause control")
        # One press is one P: the game stays paused through a second of frames and more.
        phone.frames_pass(60)
        self.assertFalse(phone.flying(), "the pause did not hold")
        self.assertTrue(shows_the_pause(*phone.picture(), flying_light),
                        "the pause screen went after the pause control")
        phone.tap(*phone.on_page(512, 200))
        self.assertTrue(wait_until(phone.flying, SETTLE), "the tap did not resume the flight")
        self.assertIsNotNone(self.wait_for_picture(
            "resumed", lambda p, s: light_is_back(p, flying_light, s)),
            "the pause's veil stayed after the tap")

    def test_the_page_neither_scrolls_nor_zooms_under_fingers(self):
        phone = self.phone
        width, height = phone.page_size()
        # A long press, a swipe down from the top (pull-to-refresh), a swipe up, a double tap on
        # the margin and a pinch outwards.
        phone.touch("touchStart", [(width * 0.1, height * 0.5)])
        time.sleep(1.2)
        phone.lift()
        phone.drag((width * 0.1, 5), (width * 0.1, height - 5))
        phone.lift()
        phone.drag((width * 0.9, height - 5), (width * 0.9, 5))
        phone.lift()
        for _ in range(2):
            phone.tap(width * 0.05, height * 0.5)
        centre = (width / 2, height / 2)
        phone.touch("touchStart", [(centre[0] - 20, centre[1]), (centre[0] + 20, centre[1])])
        for step in range(1, 9):
            phone.touch("touchMove", [(centre[0] - 20 - 25 * step, centre[1]),
                                      (centre[0] + 20 + 25 * step, centre[1])])
        phone.lift()
        phone.frames_pass(60)  # the browser scrolls and zooms smoothly, over several frames
        self.assertEqual(phone.scroll_and_zoom(), [0, 0, 1, 0, 0])
        self.assertEqual(phone.script("return String(getSelection())"), "", "text got selected")

    def test_a_hidden_page_runs_no_frame(self):
        phone = self.phone
        self.take_off()
        flying_light = self.flight_light()
        # Counts the frames the browser runs for the page from here on, by whether it was hidden.
        phone.script("""
            window.framesSeen = {visible: 0, hidden: 0};
            const count = () => {
              framesSeen[document.hidden ? 'hidden' : 'visible'] += 1;
              requestAnimationFrame(count);
            };
            requestAnimationFrame(count);""")
        # The game's page says whether it is hidden when asked over a channel of the site's: from
        # the other tab, since WebDriver brings to the front the tab it talks to.
        phone.script("""
            window.visibilityChannel = new BroadcastChannel('visibility');
            visibilityChannel.onmessage = () =>
                visibilityChannel.postMessage(document.visibilityState);""")
        game_tab = phone.driver.current_window_handle
        phone.driver.switch_to.new_window("tab")  # the player switches to another app
        phone.driver.get(self.server.url + STARTER[1:])
        phone.script("""
            window.gamePage = null;
            window.askGamePage = new BroadcastChannel('visibility');
            askGamePage.onmessage = (event) => { gamePage = event.data; };""")

        def game_page_hidden():
            phone.script("askGamePage.postMessage('shown?')")
            return phone.script("return gamePage") == "hidden"

        self.assertTrue(wait_until(game_page_hidden, SETTLE), "the game's page was not hidden")
        # A second of the browser's frames, in which a hidden game's frames would have run.
        phone.frames_pass(60)
        phone.driver.close()
        phone.driver.switch_to.window(game_tab)
        self.assertTrue(wait_until(
            lambda: phone.script("return document.visibilityState") == "visible"))
        frames = phone.script("return framesSeen")
        self.assertEqual(frames["hidden"], 0, f"frames ran while the page was hidden: {frames}")
        self.assertTrue(wait_until(lambda: phone.script("return framesSeen.visible") > 10),
                        "the game did not go on when the page came back")
        # The player was called away: the flight waits for them paused, as P would leave it, and
        # a tap flies on.
        self.assertIsNotNone(self.wait_for_picture(
            "shown-again", lambda p, s: shows_the_pause(p, s, flying_light)),
            "the flight did not wait paused for the player who switched away")
        phone.tap(*phone.on_page(512, 200))
        self.assertTrue(wait_until(phone.flying, SETTLE), "a tap did not resume the flight")
        self.assertIsNotNone(self.wait_for_picture(
            "resumed", lambda p, s: light_is_back(p, flying_light, s)),
            "the pause's veil stayed after the tap")


class UprightTest(PhoneTest):
    viewport = (PHONE[1], PHONE[0])

    def test_upright_the_page_asks_to_turn_and_a_tap_does_not_take_off(self):
        phone = self.phone
        line = phone.box("turn")
        self.assertGreater(line[3], 0, "no line asks to turn the device")
        self.assertIn("Turn", phone.script("return document.getElementById('turn').textContent"))
        self.assertEqual(phone.box("pause")[2], 0, "the pause control shows upright")
        phone.tap(*phone.on_page(512, 400))
        phone.frames_pass(60)
        self.assertFalse(phone.flying(), "a tap took off while the page asked to turn the device")
        self.save("upright", phone.screenshot())

        # Turned sideways, the same page plays.
        phone.cdp("Emulation.setDeviceMetricsOverride", {
            "width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": 1, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        self.assertTrue(wait_until(lambda: phone.box("turn")[3] == 0), "the line stayed")
        self.take_off()


class ScalingTest(PhoneTest):
    # Viewports in CSS pixels and whether a finger (True) or a mouse (False) plays there, with
    # the picture's expected size: a phone fills the height, a tablet the width, and a small
    # desktop window shows the whole game smaller.
    cases = [
        ("phone", PHONE, True, (624, 390)),
        ("tablet", (1024, 768), True, (1024, 640)),
        ("small-window", (800, 450), False, (720, 450)),
    ]

    def setUp(self):
        pass  # each case opens its own

    def tearDown(self):
        pass  # each case checks its own console

    def test_the_picture_fills_the_screen_keeping_its_shape_and_a_finger_reaches_its_pixel(self):
        for name, viewport, touch, size in self.cases:
            with self.subTest(name):
                self.phone = phone = self.open_phone(viewport, touch)
                width, height = phone.page_size()
                self.assertEqual((width, height), viewport)
                left, top, shown_width, shown_height = phone.box("canvas")
                self.assertEqual((round(shown_width), round(shown_height)), size)
                # Centred.
                self.assertLessEqual(abs(left * 2 + shown_width - width), 1)
                self.assertLessEqual(abs(top * 2 + shown_height - height), 1)
                # The title's word where the game draws it: the box shows the game's whole frame.
                self.assertTrue(wait_until(lambda: white_in(*phone.picture(), TITLE_WORD) >
                                           1000 * (shown_width / WIDTH) ** 2, SETTLE),
                                "no title word where the scaled picture should show it")
                self.save(name, phone.picture()[0])
                # A finger, or the mouse, at game row 450 brings the goose there.
                if touch:
                    self.take_off()
                    row = self.steer_to(f"{name}-steer", 450, lambda: phone.drag(
                        phone.on_page(700, 450), phone.on_page(700, 450)))
                    phone.lift()
                else:
                    phone.mouse_at(512, 400, click=True)
                    self.assertTrue(wait_until(phone.flying, SETTLE), "the click did not take off")
                    row = self.steer_to(f"{name}-steer", 450, lambda: phone.mouse_at(700, 450))
                self.assertIsNotNone(row, "the goose did not come to game row 450")
                PhoneTest.tearDown(self)


class OfflineTest(PhoneTest):
    def setUp(self):
        # A copy of the page, served by a server of its own that the test stops.
        folder = pathlib.Path(tempfile.mkdtemp(prefix="tarvolin-offline-"))
        self.addCleanup(shutil.rmtree, folder, True)
        self.folder = folder / "page"
        self.folder.mkdir()
        for name in PAGE_FILES:
            (self.folder / name).parent.mkdir(exist_ok=True)
            shutil.copy(PAGE_FOLDER / name, self.folder / name)
        self.own_server = StaticServer(self.folder, self.extra_pages)
        self.server_open = True
        self.addCleanup(self.stop_server)
        self.phone = Phone(self.own_server, PHONE)
        self.addCleanup(self.phone.close)

    def stop_server(self):
        if self.server_open:
            self.own_server.close()
            self.server_open = False

    def kept_files(self):
        return self.phone.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
              const registration = await navigator.serviceWorker.ready;
              const names = await caches.keys();
              let kept = [];
              for (const name of names) {
                kept = kept.concat((await (await caches.open(name)).keys()).map(
                  (request) => new URL(request.url).pathname));
              }
              done({active: registration.active !== null, names, kept,
                    controlled: navigator.serviceWorker.controller !== null});
            })();""")

    def test_after_a_first_visit_the_page_opens_and_plays_without_the_server(self):
        phone = self.phone
        self.assertTrue(wait_until(lambda: "/index.data" in self.kept_files()["kept"], SETTLE),
                        f"the page's files were not kept: {self.kept_files()}")
        kept = self.kept_files()
        for file in ("/", "/index.html", "/index.js", "/index.wasm", "/index.data",
                     "/manifest.webmanifest", "/icons/tarvolin-256.png"):
            self.assertIn(file, kept["kept"])
        self.stop_server()
        phone.driver.refresh()
        phone.wait_for_game()
        self.assertTrue(wait_until(lambda: white_in(*phone.picture(), TITLE_WORD) > 300,
                                   SETTLE), "no title screen offline")
        self.take_off()

    def test_a_new_build_served_opens_at_the_next_visit(self):
        phone = self.phone
        self.assertTrue(wait_until(lambda: "/index.data" in self.kept_files()["kept"], SETTLE),
                        f"the page's files were not kept: {self.kept_files()}")
        [first_set] = self.kept_files()["names"]
        # A new build on the server: every build writes its worker with a version of its own, and
        # here its page carries a mark to tell it by.
        worker = self.folder / "service-worker.js"
        text = worker.read_text()
        version = re.search(r"const VERSION = '([^']+)';", text).group(1)
        worker.write_text(text.replace(f"const VERSION = '{version}';",
                                       f"const VERSION = '{version}-next';"))
        page = self.folder / "index.html"
        page.write_text(page.read_text().replace(
            "<head>", '<head><meta name="tarvolin-build" content="next">', 1))

        # The next visit finds the new build, and opens and plays the old one: a page never
        # mixes two builds' files.
        phone.driver.refresh()
        phone.wait_for_game()
        self.assertIsNone(self.build_mark(), "the visit that found the new build opened it")
        self.assertTrue(wait_until(lambda: white_in(*phone.picture(), TITLE_WORD) > 300,
                                   SETTLE), "no title screen while the new build is fetched")

        # The player turns to another page, and the new build is kept beside the old one. (Headless
        # Chromium on software GL, its page process busy with the game, starts the new worker
        # only once the game's page is in the background; a phone's browser fetches it while the
        # game plays.)
        game_tab = phone.driver.current_window_handle
        phone.driver.switch_to.new_window("tab")
        other_tab = phone.driver.current_window_handle
        # Asked of a plain page of the same site, so the game's page stays in the background.
        phone.driver.get(self.own_server.url + STARTER[1:])
        new_set = f"tarvolin-{version}-next"
        kept = lambda: self.kept_files()["names"]  # noqa: E731
        self.assertTrue(wait_until(lambda: new_set in kept(), SETTLE),
                        f"the new build was not fetched: {kept()}")
        phone.driver.get("about:blank")

        # Once no page of the old build is open, the next visit opens the new build, and the old
        # set is gone.
        phone.driver.switch_to.window(game_tab)
        phone.driver.close()
        phone.driver.switch_to.window(other_tab)

        def next_visit_opens_the_new_build():
            # The old worker hands over a moment after its last page has gone: a visit before
            # then still gets the old build, and leaves it again.
            phone.driver.get(self.own_server.url)
            phone.wait_for_game()
            if self.build_mark() == "next":
                return True
            phone.driver.get("about:blank")
            return False

        self.assertTrue(wait_until(next_visit_opens_the_new_build, SETTLE, interval=1),
                        "the next visit did not open the new build")
        self.assertTrue(wait_until(lambda: self.kept_files()["names"] == [new_set], SETTLE),
                        f"the old build's files were kept on: {self.kept_files()}, first "
                        f"{first_set}")
        self.assertTrue(wait_until(lambda: white_in(*phone.picture(), TITLE_WORD) > 300,
                                   SETTLE), "no title screen in the new build")

    def build_mark(self):
        return self.phone.script(
            "const m = document.querySelector('meta[name=tarvolin-build]');"
            "return m ? m.content : null;")


if __name__ == "__main__":
    if PAGE_FOLDER is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)

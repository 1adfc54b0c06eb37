#!/usr/bin/python3
"""Plays the browser build in headless Chromium, the way a player's mouse and keyboard would.

    usage: tests/web/browser_test.py PAGE_FOLDER PICTURES_FOLDER

PAGE_FOLDER holds index.html and its files; PICTURES_FOLDER is the folder packed into the page.
The page is served from the loopback address; screenshots of the canvas are checked with pixel
probes and kept in PAGE_FOLDER/test-shots; the console must stay free of errors.
"""

import io
import pathlib
import re
import sys
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains

from page_session import (HEIGHT, WIDTH, PageSession, ServedPageTest, light_is_back,
                          under_the_pause_veil, wait_until, without_webgl, world_light)

PAGE_FOLDER = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None
PICTURES_FOLDER = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
# The title screen in the built-in look, as the game paints it (make screenshots).
BUILT_IN_TITLE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "screenshots" / "title.png"
SETTLE = 20.0  # seconds; generous, the machine may be busy

# "TARVOLIN" in white at the top of the title screen; nothing else there is pure white.
TITLE_WORD = (300, 60, 424, 75)
# "STAMINA" in white on the heads-up display's bar: only an unveiled flight frame has it.
STAMINA_LABEL = (462, 20, 100, 20)
# "PAUSED" in white, centred on baseline 288.
PAUSED_WORD = (350, 230, 324, 60)
# The goose flies at x 230; its darkest pixels (neck, head, wing tips) are the darkest things in
# this column, which starts right of the score panel.
GOOSE_COLUMN = (205, 40, 85, 515)
# The dark pixels of a level goose sit about this far above its centre.
DARK_ABOVE_CENTRE = 10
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


def shows_the_pause(shot, flying_light):
    """Whether `shot` is the pause screen: the white PAUSED notice over the world under the
    pause's veil."""
    return (len(pixels_in(shot, PAUSED_WORD, pure_white)) > 1000
            and under_the_pause_veil(shot, flying_light))


def probes_matching(picture, reference, probes, tolerance):
    return [p for p in probes if all(abs(a - b) <= tolerance
                                     for a, b in zip(picture.getpixel(p), reference.getpixel(p)))]


def goose_row(picture, gap=16):
    """The mean row of the biggest band of dark rows in the goose's column (rows at most `gap`
    apart are one band): the goose is the biggest dark thing there, and a dark insect passing
    elsewhere in the column does not move the answer."""
    rows = {}
    for _, y in pixels_in(picture, GOOSE_COLUMN, near_black):
        rows[y] = rows.get(y, 0) + 1
    bands, band = [], []
    for y in sorted(rows):
        if band and y - band[-1] > gap:
            bands.append(band)
            band = []
        band.append(y)
    if band:
        bands.append(band)
    if not bands:
        return None
    biggest = max(bands, key=lambda b: sum(rows[y] for y in b))
    return sum(y * rows[y] for y in biggest) / sum(rows[y] for y in biggest)


class PageTest(ServedPageTest):
    window = (1024, 1000)  # the picture fills the width at 1024x640, with room above and below
    starts_on_title = True
    page = ""  # the page's address under the server's, when not index.html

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
        return self.page.console_faults()

    def assert_console_is_one_warning(self, ending):
        """The console holds one warning (a line of the game's standard error) that ends with
        `ending`, and nothing else."""
        noisy = self.noisy_console()
        self.assertEqual([level for level, _ in noisy], ["WARNING"], noisy)
        self.assertTrue(noisy[0][1].endswith(ending), noisy[0][1])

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


def assert_title_shows_the_sky(test, title):
    """The sky picture fills the window behind the title's veil; away from the title's words and
    the clouds drifting by, the page shows it pixel for pixel."""
    sky = Image.open(PICTURES_FOLDER / "sky_north.png").convert("RGB").resize(
        (WIDTH, HEIGHT), Image.BILINEAR)
    probes = [(x, y) for x in range(40, WIDTH, 80) for y in (8, 28, 48)]

    def sky_matches(c, expected):
        return all(abs(a - b * TITLE_VEIL_KEEPS) <= 16 for a, b in zip(c, expected))

    matching = [p for p in probes if sky_matches(title.getpixel(p), sky.getpixel(p))]
    test.assertGreaterEqual(len(matching), 0.6 * len(probes),
                            f"sky picture seen at only {len(matching)} of {len(probes)} probes")


class TitleTest(PageTest):
    def test_title_screen_draws_the_packed_pictures(self):
        assert_title_shows_the_sky(self, self.title)

    def test_without_webgl_on_a_gpu_the_page_draws_on_a_2d_canvas(self):
        # The sessions' WebGL runs on SwiftShader, or is turned off: either way the frames go to
        # a 2D canvas, and SDL made no WebGL context on the page's canvas (which would then have
        # no 2D context to give).
        self.assertEqual(self.page.drawing(), "2d")
        self.assertTrue(self.page.canvas_is_2d(), "the page's canvas is not a 2D canvas")


def page_with_script_first(name, script):
    """index.html with `script` run before the game's, as the test page NAME."""
    html = (PAGE_FOLDER / "index.html").read_text()
    game_script = '<script async src="index.js"></script>'
    if game_script not in html:
        raise AssertionError("index.html no longer loads index.js as this test expects")
    return {f"/{name}": html.replace(game_script, f"<script>{script}</script>\n{game_script}")}


def browser_with_webgl_named(renderer, caveat):
    """A script that makes the browser look like one whose WebGL names its renderer `renderer`.
    Without `caveat` it runs on a GPU: it grants a context asked for with
    failIfMajorPerformanceCaveat. With `caveat` the browser counts its WebGL as slow, as it does
    on a GPU it does not trust, and refuses such a context while granting one asked for plainly."""
    return """
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, options) {
      if (%s && kind.startsWith('webgl') && options && options.failIfMajorPerformanceCaveat) {
        return null;
      }
      return getContext.call(this, kind, {...options, failIfMajorPerformanceCaveat: false});
    };
    const getParameter = WebGLRenderingContext.prototype.getParameter;
    WebGLRenderingContext.prototype.getParameter = function (name) {
      return name === 0x9246 ? %r : getParameter.call(this, name);  // UNMASKED_RENDERER_WEBGL
    };
    """ % ("true" if caveat else "false", renderer)


GPU_NAME = "ANGLE (NVIDIA, NVIDIA GeForce GTX 1060 Direct3D11 vs_5_0 ps_5_0)"

# The renderer a browser names for WebGL, whether it counts that WebGL as having a major
# performance caveat, and the drawing the page then takes.
NAMED_RENDERERS = {
    "gpu.html": (GPU_NAME, False, "webgl"),
    "swiftshader.html": ("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), "
                         "SwiftShader driver)", False, "2d"),
    "caveat.html": (GPU_NAME, True, "2d"),
}


class ChosenDrawingTest(PageTest):
    """Where a browser grants WebGL without a caveat the page keeps SDL's WebGL renderer, unless
    the renderer's name tells of a rasteriser on the CPU; where the browser counts its WebGL as
    slow, the page draws in 2D whatever the name. All play."""
    starts_on_title = False
    extra_pages = {path: text for name, (renderer, caveat, _) in NAMED_RENDERERS.items()
                   for path, text in page_with_script_first(
                       name, browser_with_webgl_named(renderer, caveat)).items()} \
        if PAGE_FOLDER else {}

    def setUp(self):
        if without_webgl():
            self.skipTest("WebGL is turned off in this browser")
        self.page = None

    def tearDown(self):
        pass

    def test_the_page_draws_as_the_renderer_named_and_plays(self):
        for name, (renderer, caveat, drawing) in NAMED_RENDERERS.items():
            with self.subTest(renderer=renderer, caveat=caveat):
                self.page = PageSession(self.server.url + name, self.window)
                try:
                    self.title = self.wait_for_shot(
                        f"{drawing}-title",
                        lambda s: len(pixels_in(s, TITLE_WORD, pure_white)) > 2000)
                    self.assertIsNotNone(self.title, "no title screen appeared")
                    self.assertEqual(self.page.drawing(), drawing)
                    self.assertEqual(self.page.canvas_is_2d(), drawing == "2d")
                    assert_title_shows_the_sky(self, self.title)
                    self.take_off()
                    self.assertEqual(self.noisy_console(), [],
                                     "the console shows errors or warnings")
                finally:
                    self.page.close()


class CannotDrawTest(PageTest):
    """A browser that gives the page's canvas no context of any kind: the player reads why."""
    page = "no-canvas.html"
    extra_pages = page_with_script_first(
        "no-canvas.html", "HTMLCanvasElement.prototype.getContext = () => null;") \
        if PAGE_FOLDER else {}
    starts_on_title = False

    def tearDown(self):
        # The game's line on its standard error, which the page shows as a warning, and nothing
        # else.
        self.assert_console_is_one_warning(
            '"error: cannot draw the page: the browser allows the page neither WebGL nor a 2D '
            'canvas"')

    def test_the_page_says_in_words_that_it_cannot_draw(self):
        status = lambda: self.page.driver.execute_script(  # noqa: E731
            "return document.getElementById('status').textContent")
        self.assertTrue(wait_until(lambda: "cannot draw" in status(), SETTLE), status())
        self.assertIn("neither WebGL nor a 2D canvas", status())
        self.assertIsNone(self.page.drawing())


class NoPicturesTest(PageTest):
    page = "no-pictures.html"
    extra_pages = {"/no-pictures.html": page_without_pictures()} if PAGE_FOLDER else {}

    def tearDown(self):
        # The game's one line about its art, as a warning (the page's standard error), and
        # nothing else.
        self.assert_console_is_one_warning(
            '"Art not loaded (assets folder not found); using built-in shapes."')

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
        # The reference is a frame known to be drawn in flight, without the title's veil.
        flying = self.wait_for_shot("flying",
                                    lambda s: len(pixels_in(s, STAMINA_LABEL, pure_white)) > 30)
        self.assertIsNotNone(flying, "no flight frame with its stamina label")
        flying_light = world_light(flying)

        self.page.press_key("p")
        # Only the notice is pure white under the pause's veil (the pictures' clouds are too, in
        # flight, so a white count alone cannot tell the two apart).
        paused = self.wait_for_shot("paused", lambda s: len(pixels_in(s, PAUSED_WORD, pure_white)) > 1000)
        self.assertIsNotNone(paused, "no white PAUSED appeared after P")
        # The frame lies under a black veil of alpha 0.4: the world keeps 0.6 of its light.
        self.assertTrue(under_the_pause_veil(paused, flying_light),
                        f"paused frame has {world_light(paused) / flying_light:.2f} of the "
                        "flight's light")
        self.assertTrue(wait_until(lambda: self.page.canvas_cursor() != "none", SETTLE),
                        "the pause screen hides the cursor")

        self.page.press_key(" ")
        resumed = self.wait_for_shot(
            "resumed", lambda s: light_is_back(s, flying_light))
        self.assertIsNotNone(resumed, "the veil stayed after Space")
        self.assertTrue(wait_until(lambda: self.page.canvas_cursor() == "none", SETTLE),
                        "the resumed flight shows the cursor")


# A pad in the browser's "standard" layout, put into the page's gamepad list in place of the
# browser's own and announced as a browser announces one. Buttons: 0 south, 9 Start; axis 1 is
# the left stick's up and down.
PLUG_IN_PAD = """
    const pad = {id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                 timestamp: performance.now(), axes: [0, 0, 0, 0],
                 buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
    const plugged = new Event('gamepadconnected');
    Object.defineProperty(plugged, 'gamepad', {value: pad});
    window.dispatchEvent(plugged);
"""
SET_PAD = """
    const [axis, button, pressed] = arguments;
    const pad = window.testPad;
    if (axis !== null) { pad.axes[1] = axis; }
    if (button !== null) { pad.buttons[button].pressed = pressed; pad.buttons[button].value = pressed ? 1 : 0; }
    pad.timestamp = performance.now();
"""
START = 9
# The page hidden or shown, as the browser tells it when the player switches tabs or apps; the
# window keeps the focus, so only the page's hiding can pause the flight.
SET_PAGE_HIDDEN = """
    const hidden = arguments[0];
    Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible',
                                                        configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
"""


class PadAndFocusTest(PageTest):
    def set_pad(self, axis=None, button=None, pressed=False):
        """Moves the pad and waits for two of the page's frames, so the game has read it (a
        release and a press in the same frame would be no press at all)."""
        self.page.driver.execute_script(SET_PAD, axis, button, pressed)
        self.page.driver.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def press_pad(self, button, name, wanted):
        """Presses a pad button until the frame shows `wanted`, then lets it go."""
        self.set_pad(button=button, pressed=True)
        shot = self.wait_for_shot(name, wanted)
        self.set_pad(button=button, pressed=False)
        return shot

    def test_a_pad_plugged_in_mid_flight_steers_to_both_edges_and_start_pauses_and_resumes(self):
        self.take_off()
        self.page.move_to(600, 300)
        self.page.driver.execute_script(PLUG_IN_PAD)
        top = self.steer_to("pad-top", 70, lambda: self.set_pad(axis=-1.0))
        self.assertIsNotNone(top, "the stick pushed up did not take the goose to the top")
        bottom = self.steer_to("pad-bottom", 515, lambda: self.set_pad(axis=1.0))
        self.assertIsNotNone(bottom, "the stick pushed down did not take the goose to the bottom")
        self.set_pad(axis=0.0)

        # Judged by the veil's darkening and the light coming back, not by the white of PAUSED
        # alone, which a cloud passing behind its place gives in flight too.
        flying = self.wait_for_shot("pad-flying",
                                    lambda s: len(pixels_in(s, STAMINA_LABEL, pure_white)) > 30)
        self.assertIsNotNone(flying, "no flight frame with its stamina label")
        flying_light = world_light(flying)
        paused = self.press_pad(START, "pad-paused", lambda s: shows_the_pause(s, flying_light))
        self.assertIsNotNone(paused, "Start did not pause")
        resumed = self.press_pad(START, "pad-resumed", lambda s: light_is_back(s, flying_light))
        self.assertIsNotNone(resumed, "Start did not resume")

    def test_the_page_losing_the_focus_mid_flight_pauses_it_until_a_click(self):
        self.take_off()
        self.page.move_to(600, 300)
        flying = self.wait_for_shot("flying",
                                    lambda s: len(pixels_in(s, STAMINA_LABEL, pure_white)) > 30)
        self.assertIsNotNone(flying, "no flight frame with its stamina label")
        flying_light = world_light(flying)
        self.page.driver.execute_script("window.dispatchEvent(new FocusEvent('blur'))")
        paused = self.wait_for_shot("blurred", lambda s: shows_the_pause(s, flying_light))
        self.assertIsNotNone(paused, "the flight went on after the page lost the focus")
        self.page.click_at(600, 300)
        resumed = self.wait_for_shot(
            "clicked", lambda s: light_is_back(s, flying_light))
        self.assertIsNotNone(resumed, "a click did not resume")

    def test_the_page_hidden_mid_flight_comes_back_paused_until_a_click(self):
        self.take_off()
        self.page.move_to(600, 300)
        flying = self.wait_for_shot("flying",
                                    lambda s: len(pixels_in(s, STAMINA_LABEL, pure_white)) > 30)
        self.assertIsNotNone(flying, "no flight frame with its stamina label")
        flying_light = world_light(flying)
        self.page.driver.execute_script(SET_PAGE_HIDDEN, True)
        self.page.driver.execute_script(SET_PAGE_HIDDEN, False)
        paused = self.wait_for_shot("shown-again", lambda s: shows_the_pause(s, flying_light))
        self.assertIsNotNone(paused, "the flight went on after the page was hidden")
        self.page.click_at(600, 300)
        resumed = self.wait_for_shot(
            "clicked", lambda s: light_is_back(s, flying_light))
        self.assertIsNotNone(resumed, "a click did not resume")


def page_with_canvas_shown_at(width, height):
    """index.html with the canvas shown at another size on the page; its pixels stay 1024x640."""
    html = (PAGE_FOLDER / "index.html").read_text()
    style = "</style>"
    if style not in html:
        raise AssertionError("index.html no longer has the style sheet this test expects")
    # Above the size the page's own script gives the canvas to fit the window.
    shown = f"  canvas {{ width: {width}px !important; height: {height}px !important; }}\n"
    return html.replace(style, shown + style, 1)


class HalfSizeCanvasTest(PageTest):
    """The page may show the canvas smaller than its pixels: the pointer's height on the page
    must be scaled to the game's height, or the goose flies where the pointer is not."""
    page = "half-size.html"
    extra_pages = {"/half-size.html": page_with_canvas_shown_at(512, 320)} if PAGE_FOLDER else {}
    starts_on_title = False  # the canvas is half the size of a full screenshot
    SHOWN = (512, 320)

    def full_size_shot(self):
        return self.page.screenshot(self.SHOWN).resize((WIDTH, HEIGHT), Image.NEAREST)

    def wait_for_full_size_shot(self, name, wanted):
        last = None

        def take():
            nonlocal last
            last = self.full_size_shot()
            return wanted(last)

        passed = wait_until(take, SETTLE)
        if last is not None:
            last.save(self.shots / f"{self.id().split('.')[-1]}-{name}.png")
        return last if passed else None

    def move_to_shown(self, x, y):
        """Moves the pointer to page pixel (x, y) of the shown canvas."""
        ActionChains(self.page.driver).move_to_element_with_offset(
            self.page.canvas, round(x - self.SHOWN[0] / 2), round(y - self.SHOWN[1] / 2)).perform()

    def steer_shown(self, name, game_row, shown_row):
        self.move_to_shown(150, shown_row)
        shot = self.wait_for_full_size_shot(
            name, lambda s: (r := goose_row(s)) is not None
            and abs(r - (game_row - DARK_ABOVE_CENTRE)) < 30)
        return goose_row(shot) if shot else None

    def test_the_pointer_height_is_scaled_from_the_shown_canvas_to_the_game(self):
        title = self.wait_for_full_size_shot(
            "title", lambda s: len(pixels_in(s, TITLE_WORD, pure_white)) > 1000)
        self.assertIsNotNone(title, "no title screen appeared on the half-size canvas")
        self.move_to_shown(256, 200)
        ActionChains(self.page.driver).click().perform()
        self.assertTrue(wait_until(lambda: self.page.canvas_cursor() == "none", SETTLE),
                        "the cursor still shows after the click on the title")
        # Page rows 60 and 240 of the half-size canvas are game rows 120 and 480; unscaled they
        # would steer the goose to 60 (above its band, so to its top, 70) and to 240.
        high = self.steer_shown("high", 120, 60)
        low = self.steer_shown("low", 480, 240)
        self.assertIsNotNone(high, "the goose is not at game row 120 with the pointer at page row 60")
        self.assertIsNotNone(low, "the goose is not at game row 480 with the pointer at page row 240")


REPLAY_TEST = pathlib.Path(__file__).resolve().parents[1] / "sim" / "replay_test.cpp"


def pinned_browser_replay_digest():
    """The digest pinned for the fixed course in the browser build, read from the native tests'
    source, where the comment says why it differs from the native one."""
    match = re.search(r"kPinnedBrowserReplayDigest = 0x([0-9a-f]{16})ull;",
                      REPLAY_TEST.read_text())
    if match is None:
        raise AssertionError(f"no pinned browser digest found in {REPLAY_TEST}")
    return match.group(1)


REPLAY_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>replay</title><link rel="icon" href="data:,"></head><body>
<canvas id="canvas" width="1024" height="640"></canvas>
<script>
  var Module = { print: (line) => { (window.replayLines = window.replayLines || []).push(line); } };
</script>
<script src="test-replay/replay_digest.js"></script>
</body></html>
"""


class ReplayTest(PageTest):
    """The rules compiled for the page play the fixed course of the native tests: the same
    flights, arrival and scores, and the digest pinned for the browser (which differs from the
    native one in the last bit of one sine; tests/sim/replay_test.cpp says why)."""
    page = "replay.html"
    extra_pages = {"/replay.html": REPLAY_PAGE}
    starts_on_title = False

    def setUp(self):
        if not (PAGE_FOLDER / "test-replay" / "replay_digest.js").exists():
            self.fail("test-replay/replay_digest.js is missing: build the browser build with "
                      "scripts/build-web")
        super().setUp()

    def test_the_fixed_course_gives_the_pinned_digest_in_the_browser(self):
        driver = self.page.driver
        lines = wait_until(lambda: (got := driver.execute_script("return window.replayLines"))
                           and len(got) >= 2 and got, SETTLE)
        self.assertTrue(lines, "the replay printed nothing")
        self.assertEqual(lines[1], "flights 2 arrivals 1 score 2346 best 5332 miles 687.32")
        self.assertEqual(lines[0], f"digest {pinned_browser_replay_digest()}",
                         "the browser's digest; after a rule changed on purpose, renew it as "
                         "tests/sim/replay_test.cpp says")


class BrowserFullscreenTest(PageTest):
    def margin_colour(self):
        """The page's colour in the margin above the picture, or beside it where there is none."""
        driver = self.page.driver
        left, top, width, _ = driver.execute_script(
            "const b = document.getElementById('canvas').getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];")
        view = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
        at = (left + width / 2, top / 2) if top >= 2 else (left / 2, view.height / 2)
        return view.getpixel((round(at[0]), round(at[1])))

    def test_the_browsers_own_fullscreen_shows_the_picture_between_black_bars(self):
        self.assertNotEqual(self.margin_colour(), (0, 0, 0), "the page is black in a window")
        # The browser's own fullscreen (F11), asked of its window: the window fills the screen,
        # and no element of the page is fullscreen (WebDriver's fullscreen asks the page's).
        driver = self.page.driver
        window = driver.execute_cdp_cmd("Browser.getWindowForTarget", {})["windowId"]
        driver.execute_cdp_cmd("Browser.setWindowBounds", {
            "windowId": window, "bounds": {"windowState": "fullscreen"}})
        self.assertTrue(wait_until(lambda: self.page.driver.execute_script(
            "return matchMedia('(display-mode: fullscreen)').matches && "
            "document.fullscreenElement === null"), SETTLE),
            "the browser's window did not fill the screen")
        self.assertTrue(wait_until(lambda: self.margin_colour() == (0, 0, 0), SETTLE),
                        f"the margin is {self.margin_colour()} in the browser's fullscreen")


class ScrollTest(PageTest):
    window = (1280, 600)  # lower than the game
    starts_on_title = False  # the canvas shows smaller than its pixels, too small to screenshot

    def test_the_game_keys_and_scrolling_keys_leave_the_page_where_it_is(self):
        driver = self.page.driver
        self.assertTrue(wait_until(self.page.shows_a_frame, SETTLE), "the game drew no frame")
        # The page fits any window and keeps still by itself; undone here, so that the keys are
        # on a page that could scroll.
        driver.execute_script("document.documentElement.style.overflow = 'auto';"
                              "document.body.style.position = 'static';"
                              "document.body.style.height = '2000px';")
        driver.execute_script("window.scrollTo(0, 60)")
        self.assertEqual(self.page.scroll_offset()[1], 60, "the page cannot scroll at all")
        driver.execute_script("window.scrollTo(0, 0)")
        # A listener added after the page's own sees each key after it: whether the page kept
        # the browser from scrolling is then known for each key, with no guess at how long a
        # smooth scroll takes.
        driver.execute_script("""
            window.keysSeen = [];
            window.addEventListener('keydown', (e) => window.keysSeen.push([e.code, e.defaultPrevented]));
        """)
        keys = {" ": "Space", "\ue00f": "PageDown", "\ue015": "ArrowDown", "\ue010": "End"}
        for key in keys:
            self.page.press_key(key)
        seen = wait_until(lambda: (k := driver.execute_script("return window.keysSeen"))
                          and len(k) == len(keys) and k, SETTLE)
        self.assertEqual(seen, [[code, True] for code in keys.values()],
                         "a scrolling key reached the browser")
        self.assertEqual(self.page.scroll_offset(), [0, 0])


if __name__ == "__main__":
    if PICTURES_FOLDER is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)

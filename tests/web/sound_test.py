#!/usr/bin/python3
"""The page's sound in headless Chromium: silent on the title, heard after the click that takes
off, and silent again after M.

    usage: tests/web/sound_test.py PAGE_FOLDER [PICTURES_FOLDER]

The page's sound goes through SDL's Web Audio script processor; the test wraps its callback to
measure every buffer the game hands to the browser. Chromium's output is muted (--mute-audio), which
leaves the processing as it is. The pictures folder, which every browser suite is given, is not
needed here. Its autoplay policy is relaxed so that the audio context can start
however the test's click reaches the page.
"""

import pathlib
import sys
import unittest

from page_session import PageSession, StaticServer, wait_until

PAGE_FOLDER = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None
SETTLE = 20.0  # seconds; generous, the machine may be busy
# Where "Sound off" or "Sound on" is written, in white, centred at the foot of the game's picture.
SOUND_NOTICE = (432, 590, 160, 36)
# Buffers still sounding when a frame shows the notice of M: the game's 40 ms fade to silence, in
# buffers of 512 samples or more, with room.
PLAY_OUT_BUFFERS = 10

# Wraps the processor's callback: after the game has filled a buffer, its loudest sample is noted.
TAP = """
const node = Module.SDL2.audio.scriptProcessorNode;
const feed = node.onaudioprocess;
window.soundTap = {buffers: 0, loudBuffers: 0, peak: 0};
node.onaudioprocess = (event) => {
    feed(event);
    const samples = event.outputBuffer.getChannelData(0);
    let peak = 0;
    for (let i = 0; i < samples.length; ++i) {
        peak = Math.max(peak, Math.abs(samples[i]));
    }
    const tap = window.soundTap;
    tap.buffers += 1;
    tap.loudBuffers += peak > 0.01 ? 1 : 0;
    tap.peak = Math.max(tap.peak, peak);
};
"""


class PageSoundTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(PAGE_FOLDER)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.page = PageSession(self.server.url, (1024, 1000),
                                ("--autoplay-policy=no-user-gesture-required",))
        self.addCleanup(self.page.close)
        self.assertTrue(wait_until(lambda: self.script(
            "return !!(window.Module && Module.SDL2 && Module.SDL2.audio"
            " && Module.SDL2.audio.scriptProcessorNode)"), SETTLE),
            "the page opened no sound device")
        self.script(TAP)

    def script(self, text):
        return self.page.driver.execute_script(text)

    def tap(self):
        return self.script("return window.soundTap")

    def restart_tap(self):
        self.script("Object.assign(window.soundTap, {buffers: 0, loudBuffers: 0, peak: 0})")

    def buffers_after(self, count):
        """Waits for `count` more buffers; gives the tap then."""
        start = self.tap()["buffers"]
        self.assertTrue(wait_until(lambda: self.tap()["buffers"] >= start + count, SETTLE),
                        f"the audio context is {self.script('return Module.SDL2.audioContext.state')}"
                        " and asks for no more sound")
        return self.tap()

    def white_in_notice(self):
        picture = self.page.screenshot()
        x0, y0, w, h = SOUND_NOTICE
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if min(picture.getpixel((x, y))) >= 252)

    def test_the_click_starts_the_sound_and_m_silences_it(self):
        # A title screen that makes no sound.
        self.assertTrue(wait_until(self.page.shows_a_frame, SETTLE), "the game drew no frame")
        self.restart_tap()
        self.assertEqual(self.buffers_after(10)["peak"], 0, "sound on the title")

        self.page.click_at(512, 400)
        self.assertTrue(wait_until(lambda: self.tap()["loudBuffers"] > 0, SETTLE),
                        "no sound after the click that takes off")
        self.assertEqual(self.script("return Module.SDL2.audioContext.state"), "running")
        self.assertLess(self.tap()["peak"], 1.0)

        self.assertLess(self.white_in_notice(), 20, "white where the notice of M goes before M")
        self.page.press_key("m")
        # Silence from the frame that says so, once the fade has played out.
        self.assertTrue(wait_until(lambda: self.white_in_notice() > 100, SETTLE),
                        "no \"Sound off\" after M")
        self.buffers_after(PLAY_OUT_BUFFERS)
        self.restart_tap()
        # Well over a second of flight (buffers of 512 samples or more), insects caught or not.
        self.assertEqual(self.buffers_after(150)["peak"], 0, "sound while muted")

        errors = self.page.console_faults()
        self.assertEqual(errors, [], "the console shows errors or warnings")


if __name__ == "__main__":
    if PAGE_FOLDER is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)

#!/usr/bin/python3
"""The include check itself, on small source trees: each rule must catch its offence and name
the file and the include, and a tree that keeps the rules must pass."""

import tempfile
import unittest
from pathlib import Path

from check_includes import offences

# A tree every layer of which keeps the rules; each case below adds one file to it.
LAWFUL = {
    "src/sim/game.cpp": '#include "sim/game.h"\n#include "common/geometry.h"\n#include <vector>\n',
    "src/sound/mixer.cpp": '#include "sound/mixer.h"\n#include <cmath>\n',
    "src/render/hud.cpp": '#include "render/hud.h"\n#include "drawing/canvas.h"\n'
    '#include "sim/game.h"\n',
    "src/host/shared/sdl_audio.cpp": "#include <SDL.h>\n#include <emscripten.h>\n",
}

CASES = [
    # (what, file, line that includes, the offence's text or None when lawful)
    ("SDL in the rules", "src/sim/goose.cpp", "#include <SDL.h>",
     "src/sim/goose.cpp:2: #include <SDL.h>"),
    ("a library in the sound", "src/sound/bank.cpp", "#include <pixman.h>",
     "src/sound/bank.cpp:2: #include <pixman.h>"),
    ("the rules reaching the drawing", "src/sim/bugs.cpp", '#include "render/bugs.h"',
     'src/sim/bugs.cpp:2: #include "render/bugs.h"'),
    ("the sound reaching the shell", "src/sound/cue.h", '#include "shell/sound_cues.h"',
     'src/sound/cue.h:2: #include "shell/sound_cues.h"'),
    ("the pixman painter in the frame", "src/render/goose.cpp",
     '#include "drawing/pixman/pixel_frame.h"',
     'src/render/goose.cpp:2: #include "drawing/pixman/pixel_frame.h"'),
    ("the host in the frame", "src/render/text.cpp", '#include "host/shared/built_in_font.h"',
     'src/render/text.cpp:2: #include "host/shared/built_in_font.h"'),
    ("pixman in the frame", "src/render/scenery.cpp", "#  include <pixman.h>",
     "src/render/scenery.cpp:2: #include <pixman.h>"),
    ("SDL_ttf in the drawing", "src/drawing/glyphs.cpp", "#include <SDL_ttf.h>",
     "src/drawing/glyphs.cpp:2: #include <SDL_ttf.h>"),
    ("the browser in the shell", "src/shell/run_game.cpp", "#include <emscripten/html5.h>",
     "src/shell/run_game.cpp:2: #include <emscripten/html5.h>"),
    ("SDL in the art", "src/art/load_image.cpp", "#include <SDL2/SDL.h>",
     "src/art/load_image.cpp:2: #include <SDL2/SDL.h>"),
    ("the rules with the standard library", "src/sim/route.cpp", "#include <algorithm>", None),
    ("the frame with the Canvas", "src/render/bugs.cpp", '#include "drawing/canvas.h"', None),
    ("the host with SDL", "src/host/desktop/run_window.cpp", "#include <SDL_ttf.h>", None),
]


def tree(files):
    folder = tempfile.TemporaryDirectory()
    for name, text in files.items():
        path = Path(folder.name) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return folder


class CheckIncludes(unittest.TestCase):
    def test_each_rule_catches_its_offence_and_lawful_includes_pass(self):
        for what, name, line, offence in CASES:
            with self.subTest(what), tree({**LAWFUL, name: f"// {what}\n{line}\n"}) as root:
                found = offences(root)
                if offence is None:
                    self.assertEqual(found, [])
                else:
                    # One line per rule broken (SDL in the rules breaks two), each naming it.
                    self.assertTrue(found, what)
                    for line in found:
                        self.assertTrue(line.startswith(offence + ": "), found)

    def test_a_missing_layer_fails_rather_than_checking_nothing(self):
        lawful_without_sim = {k: v for k, v in LAWFUL.items() if not k.startswith("src/sim/")}
        with tree(lawful_without_sim) as root:
            self.assertEqual(offences(root),
                             ["src/sim/: no sources found; the include rules need updating"])


if __name__ == "__main__":
    unittest.main()

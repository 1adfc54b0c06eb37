#!/usr/bin/python3
"""The game's pictures stored tighter for the page, which downloads them: every PNG file of SOURCE
written again into DEST by zopflipng (Debian's zopfli), which searches harder for the smallest
deflate stream and row filters, and kept only where every decoded pixel (as RGBA, transparency
included) is the same as the original's; otherwise, or without zopflipng, the original is copied.

    usage: tools/web/tighten_pictures.py SOURCE DEST

A picture already tightened from the same original is not done again. DEST holds exactly the
PNG files of SOURCE.
"""

import hashlib
import pathlib
import shutil
import subprocess
import sys
import tempfile

from PIL import Image


def pixels(path):
    with Image.open(path) as picture:
        return picture.size, picture.convert("RGBA").tobytes()


def main():
    source, dest = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    dest.mkdir(parents=True, exist_ok=True)
    stamps = dest / ".originals"
    stamps.mkdir(exist_ok=True)
    zopflipng = shutil.which("zopflipng")
    wanted = {path.name for path in source.glob("*.png")}
    for stale in dest.glob("*.png"):
        if stale.name not in wanted:
            stale.unlink()
    saved = 0
    for original in sorted(source.glob("*.png")):
        out = dest / original.name
        digest = hashlib.sha256(original.read_bytes()).hexdigest()
        stamp = stamps / (original.name + ".sha256")
        if out.is_file() and stamp.is_file() and stamp.read_text() == digest:
            continue
        shutil.copyfile(original, out)
        if zopflipng:
            with tempfile.TemporaryDirectory() as work:
                tight = pathlib.Path(work) / original.name
                done = subprocess.run([zopflipng, "-y", "-q", str(original), str(tight)],
                                      capture_output=True)
                if (done.returncode == 0 and tight.is_file() and
                        tight.stat().st_size < original.stat().st_size and
                        pixels(tight) == pixels(original)):
                    saved += original.stat().st_size - tight.stat().st_size
                    shutil.copyfile(tight, out)
        stamp.write_text(digest)
    if saved:
        print(f"pictures stored {saved:,} bytes tighter")


if __name__ == "__main__":
    main()

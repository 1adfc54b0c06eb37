#!/usr/bin/python3
"""Pictures of the browser build as a phone shows it, for the documentation.

    usage: tools/web/phone_screenshots.py PAGE_FOLDER OUTPUT_FOLDER

Writes phone-landscape.png (a phone held sideways, in flight, with the pause and fullscreen
controls beside the picture) and phone-portrait.png (held upright: the line that asks to turn
it), both of the whole screen at one CSS pixel a pixel.
"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from mobile_test import PHONE, STARTER, STARTER_PAGE, Phone  # noqa: E402
from page_session import StaticServer, wait_until  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    server = StaticServer(page, {STARTER: STARTER_PAGE})
    try:
        phone = Phone(server, PHONE)
        try:
            time.sleep(2.0)  # the title's veil fades in
            phone.tap(*phone.on_page(512, 400))
            if not wait_until(phone.flying, 20):
                sys.exit("the tap did not take off")
            phone.drag(phone.on_page(600, 400), phone.on_page(600, 260))
            time.sleep(3.0)  # into the flight, with insects about
            phone.screenshot().save(output / "phone-landscape.png")
        finally:
            phone.close()
        phone = Phone(server, (PHONE[1], PHONE[0]))
        try:
            time.sleep(2.0)
            phone.screenshot().save(output / "phone-portrait.png")
        finally:
            phone.close()
    finally:
        server.close()


if __name__ == "__main__":
    main()

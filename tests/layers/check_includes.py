#!/usr/bin/python3
"""Fails when a file under src/ includes across a layer it must not reach.

    check_includes.py SOURCE_DIR

The layers share one include root, so the compiler would accept any of these; only this check
keeps the rules and the sound free of everything but the standard library, the frame's drawing
free of the backends that paint it, and SDL inside the host. Each offence is printed as
FILE:LINE: #include WHAT: the rule it breaks.
"""

import re
import sys
from pathlib import Path

# The C++ standard library and the C headers it carries; nothing else counts as standard.
STANDARD_HEADERS = frozenset("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution expected filesystem flat_map flat_set
    format forward_list fstream functional future generator initializer_list iomanip ios iosfwd
    iostream istream iterator latch limits list locale map mdspan memory memory_resource mutex new
    numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
    semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept
    stdfloat stop_token streambuf string string_view strstream syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
    assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
    stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

SDL = re.compile(r"^(SDL2?/|SDL[_.]|emscripten[./])")
BACKENDS = re.compile(r"^(drawing/pixman/|host/|pixman)")


def standard_only(layer):
    """The rule for the rules and the sound: their own folder, src/common/ and the standard
    library."""

    def rule(angled, header):
        if angled:
            if header not in STANDARD_HEADERS:
                return f"src/{layer}/ uses the standard library only"
        elif not (header.startswith(f"{layer}/") or header.startswith("common/")):
            return f"src/{layer}/ includes its own headers and src/common/ only"
        return None

    return rule


def no_backend(angled, header):
    if BACKENDS.match(header) or SDL.match(header):
        return "src/render/ draws through the Canvas, never a backend"
    return None


def no_sdl(angled, header):
    if SDL.match(header):
        return "SDL and the browser are reached from src/host/ only"
    return None


def rules_for(relative):
    """The rules a file under src/ answers to, by its folder."""
    top = relative.parts[0] if len(relative.parts) > 1 else ""
    rules = []
    if top in ("sim", "sound"):
        rules.append(standard_only(top))
    if top == "render":
        rules.append(no_backend)
    if top != "host":
        rules.append(no_sdl)
    return rules


def offences(source_dir):
    src = Path(source_dir) / "src"
    found = []
    scanned = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".cc", ".c") or not path.is_file():
            continue
        relative = path.relative_to(src)
        scanned.add(relative.parts[0])
        rules = rules_for(relative)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            angled, header = match.group(1) == "<", match.group(2)
            for rule in rules:
                broken = rule(angled, header)
                if broken:
                    written = f"<{header}>" if angled else f'"{header}"'
                    found.append(f"src/{relative}:{number}: #include {written}: {broken}")
    # A layer moved or renamed would otherwise leave its rule checking nothing.
    for layer in ("sim", "sound", "render", "host"):
        if layer not in scanned:
            found.append(f"src/{layer}/: no sources found; the include rules need updating")
    return found


def main(argv):
    if len(argv) != 2:
        print("usage: check_includes.py SOURCE_DIR", file=sys.stderr)
        return 2
    found = offences(argv[1])
    for offence in found:
        print(offence)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

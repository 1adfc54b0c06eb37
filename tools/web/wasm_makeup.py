#!/usr/bin/python3
"""What the page's WebAssembly is made of: its code by library and by part of the game, its data,
and the page's files raw and compressed.

    usage: tools/web/wasm_makeup.py PAGE_FOLDER [TOP]

PAGE_FOLDER is a browser build (build-web): its index.wasm, the function names emcc wrote beside
it (index.js.symbols, from --emit-symbol-map), the libraries in PAGE_FOLDER/prefix/lib, the game's
own libraries under PAGE_FOLDER/game and emscripten's system libraries. Each function of the
module is counted to the library that defines its name; a function the optimiser made of several
(inlined or merged) counts to the one whose name it kept. TOP (20 by default) is how many of the
largest functions to list.
"""

import collections
import gzip
import pathlib
import re
import shutil
import subprocess
import sys


def read_leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def read_name(data, at):
    length, at = read_leb(data, at)
    return data[at:at + length].decode("utf-8", "replace"), at + length


def sections(data):
    """(id, custom name or None, start, end) of each section."""
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = read_leb(data, at + 1)
        start, end = at, at + size
        name = None
        if kind == 0:
            name, _ = read_name(data, start)
        yield kind, name, start, end
        at = end


def imported_functions(data, start):
    count, at = read_leb(data, start)
    functions = 0
    for _ in range(count):
        _, at = read_name(data, at)
        _, at = read_name(data, at)
        kind = data[at]
        at += 1
        if kind == 0:  # function: a type index
            _, at = read_leb(data, at)
            functions += 1
        elif kind == 1:  # table: element type and limits
            flags, at = read_leb(data, at + 1)
            _, at = read_leb(data, at)
            if flags & 1:
                _, at = read_leb(data, at)
        elif kind == 2:  # memory: limits
            flags, at = read_leb(data, at)
            _, at = read_leb(data, at)
            if flags & 1:
                _, at = read_leb(data, at)
        elif kind == 3:  # global: type and mutability
            at += 2
        else:  # tag
            at += 1
            _, at = read_leb(data, at)
    return functions


def body_sizes(data, start):
    count, at = read_leb(data, start)
    sizes = []
    for _ in range(count):
        size, body = read_leb(data, at)
        sizes.append(size + (body - at))
        at = body + size
    return sizes


def defined_names(archive):
    """Every name an archive (or object file) defines, as linked and demangled (the symbol map
    names C++ functions demangled)."""
    nm = shutil.which("llvm-nm") or "emnm"
    names = set()
    for demangle in ([], ["--demangle"]):
        out = subprocess.run([nm, "--defined-only", "--just-symbol-name", *demangle, str(archive)],
                             capture_output=True, text=True).stdout
        names |= {line.strip() for line in out.splitlines()
                  if line.strip() and not line.endswith(":")}
    return names


def unescape(name):
    """The symbol map writes characters outside a wasm name's usual set as \\XX in hex."""
    return re.sub(r"\\([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), name)


def guess(name):
    """The part a function belongs to when no library's symbol table names it: the optimiser
    gave it a name of its own, or it comes from a header (templates, inline functions)."""
    if name.startswith("tarvolin::") or "tarvolin::" in name.split("(")[0]:
        return "game: templates and inlined"
    if name.startswith(("std::", "void std::", "operator new", "operator delete")):
        return "emscripten: c++ (templates)"
    return "unattributed" if name else "unnamed"


def owners(page):
    """Name to owning part: the page's libraries, the game's libraries, emscripten's."""
    found = {}
    game = sorted((page / "game").rglob("*.a"))
    for archive in game:
        part = "game: " + archive.stem.removeprefix("lib").removeprefix("tarvolin_")
        for name in defined_names(archive):
            found.setdefault(name, part)
    for obj in (page / "game").rglob("*.o"):
        if "CMakeFiles/tarvolin.dir" in str(obj):
            for name in defined_names(obj):
                found.setdefault(name, "game: main")
    for archive in sorted((page / "prefix" / "lib").glob("*.a")):
        part = archive.stem.removeprefix("lib")
        for name in defined_names(archive):
            found.setdefault(name, part)
    cache = pathlib.Path(subprocess.run(["em-config", "CACHE"], capture_output=True,
                                        text=True).stdout.strip())
    system = cache / "sysroot" / "lib" / "wasm32-emscripten"
    for archive in sorted(system.glob("*.a")):
        if "-mt" in archive.name or "asan" in archive.name or "lto" in archive.name:
            continue
        part = "emscripten: " + re.sub(r"-(noexcept|except|debug|mt|emu|ofb|webgl2|full_es3)",
                                       "", archive.stem.removeprefix("lib"))
        for name in defined_names(archive):
            found.setdefault(name, part)
    return found


def main():
    page = pathlib.Path(sys.argv[1])
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    data = (page / "index.wasm").read_bytes()
    symbols = {}
    symbol_file = page / "index.js.symbols"
    if symbol_file.is_file():
        for line in symbol_file.read_text().splitlines():
            index, _, name = line.partition(":")
            symbols[int(index)] = name
    imports = 0
    sizes = []
    by_section = collections.Counter()
    for kind, name, start, end in sections(data):
        label = {1: "types", 2: "imports", 3: "function list", 7: "exports", 9: "table elements",
                 10: "code", 11: "data"}.get(kind, f"custom {name}" if kind == 0 else f"#{kind}")
        by_section[label] += end - start
        if kind == 2:
            imports = imported_functions(data, start)
        elif kind == 10:
            sizes = body_sizes(data, start)

    print("## Files, raw and compressed (gzip -9)\n")
    for file in ("index.wasm", "index.js", "index.data", "index.html"):
        path = page / file
        if path.is_file():
            raw = path.read_bytes()
            print(f"- {file}: {len(raw):,} bytes, {len(gzip.compress(raw, 9)):,} gzipped")
    print("\n## Sections of index.wasm\n")
    for label, size in by_section.most_common():
        print(f"- {label}: {size:,} bytes")

    found = owners(page)
    parts = collections.Counter()
    counts = collections.Counter()
    named = []
    for offset, size in enumerate(sizes):
        name = unescape(symbols.get(imports + offset, ""))
        part = found.get(name) or guess(name)
        parts[part] += size
        counts[part] += 1
        named.append((size, name, part))
    code = sum(sizes)
    print(f"\n## Code by part ({len(sizes):,} functions, {code:,} bytes)\n")
    for part, size in parts.most_common():
        print(f"- {part}: {size:,} bytes in {counts[part]} functions ({100 * size / code:.1f} %)")
    print(f"\n## The {top} largest functions\n")
    demangle = shutil.which("c++filt")
    for size, name, part in sorted(named, reverse=True)[:top]:
        shown = name
        if demangle and name.startswith("_Z"):
            shown = subprocess.run([demangle, name], capture_output=True,
                                   text=True).stdout.strip()
        print(f"- {size:,} bytes: {shown[:100]} ({part})")


if __name__ == "__main__":
    main()

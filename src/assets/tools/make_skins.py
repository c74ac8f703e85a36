#!/usr/bin/env python3
"""Draw Quarnel's built-in skins and program icon and write them as XPM
files, with the Qt resource file that embeds them.

    make_skins.py                 write src/assets/skins, icon (with the
                                  icon theme's PNG files), skins.qrc
    make_skins.py --check         exit 1 if the files in the tree differ
    make_skins.py --preview DIR   also write magnified PNG sheets and
                                  window mock-ups for checking by eye
    make_skins.py --docs DIR      also write one mock-up per skin

Standard library only. The slot names and sizes are read from
src/engine/skin_slots.cpp.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True   # keep __pycache__ out of the source tree

from skinart import icon, palette, png, preview, qrc, skins, slots, xpm  # noqa: E402

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_ROOT = os.path.dirname(ASSETS)


def _validate(skin_name, pictures, slot_list):
    expected = slot_list if skin_name != "win95" else [s for s in slot_list if s.name in slots.CELL_AND_FACE]
    if set(pictures) != {s.name for s in expected}:
        missing = {s.name for s in expected} - set(pictures)
        extra = set(pictures) - {s.name for s in expected}
        raise SystemExit(f"{skin_name}: missing {sorted(missing)}, unexpected {sorted(extra)}")
    for s in expected:
        p = pictures[s.name]
        if (p.width, p.height) != (s.width, s.height):
            raise SystemExit(f"{skin_name}/{s.name}: {p.width}x{p.height}, slot is {s.width}x{s.height}")
        if skin_name == "bw" and not p.keys() <= skins.BW_KEYS:
            raise SystemExit(f"bw/{s.name} uses colours other than black, white and light grey")
    return expected


def _encoded(picture, name):
    text = xpm.encode(picture, name)
    if xpm.decode(text) != picture:
        raise SystemExit(f"{name}: the XPM text does not read back as the picture drawn")
    return text


def _png(canvas, scale, name):
    """PNG bytes of the canvas magnified `scale` times, proved to read back
    as every pixel of the drawing repeated into a scale x scale block."""
    data = png.encode(canvas, scale)
    width, height, rows = png.decode(data)
    if (width, height) != (canvas.width * scale, canvas.height * scale):
        raise SystemExit(f"{name}: {width} x {height}, drawn {canvas.width} x {canvas.height} times {scale}")
    for y, row in enumerate(rows):
        for x in range(width):
            key = canvas.get(x // scale, y // scale)
            if tuple(row[3 * x:3 * x + 3]) != palette.rgb(key):
                raise SystemExit(f"{name}: pixel ({x}, {y}) does not read back as the picture drawn")
    return data


def _theme_icons():
    """The icon at each size of the desktop's hicolor theme."""
    files = []
    for size in sorted(icon.THEME_SIZES):
        canvas, scale = icon.themed(size)
        if canvas.width * scale != size:
            raise SystemExit(f"icon {size}: drawn {canvas.width} x {scale}")
        path = f"icon/hicolor/{size}x{size}/apps/quarnel.png"
        files.append((path, _png(canvas, scale, path)))
    return files


def _same(path, content):
    """True when the file in the tree holds `content` (a PNG: the same picture)."""
    full = os.path.join(ASSETS, path)
    if not os.path.exists(full):
        return False
    if isinstance(content, bytes):
        with open(full, "rb") as f:
            existing = f.read()
        try:
            return existing == content or png.decode(existing) == png.decode(content)
        except ValueError:
            return False
    with open(full, encoding="ascii") as f:
        return f.read() == content


def _outputs(slot_list):
    """(path relative to src/assets, file text or PNG bytes) for every
    generated file."""
    files = []
    for skin_name, pictures in skins.all_skins().items():
        for s in _validate(skin_name, pictures, slot_list):
            files.append((f"skins/{skin_name}/{s.name}.xpm", _encoded(pictures[s.name], s.name)))
    files.append(("icon/quarnel.xpm", _encoded(icon.large(), "quarnel")))
    files.append(("icon/quarnel-16.xpm", _encoded(icon.small(), "quarnel_16")))
    files.extend(_theme_icons())
    files.append(("skins.qrc", qrc.encode([path for path, _ in files])))
    return files


def _write_previews(directory, slot_list, docs):
    os.makedirs(directory, exist_ok=True)
    all_skins = skins.all_skins()
    base = all_skins["win98"]
    for skin_name, pictures in all_skins.items():
        full = dict(base)          # the Win 95 set borrows frame and counters
        full.update(pictures)
        window = preview.mock_window(full)
        if docs:
            png.write(os.path.join(directory, f"{skin_name}-window.png"), window, 2)
            continue
        png.write(os.path.join(directory, f"{skin_name}-sheet.png"), preview.skin_sheet(full, slot_list), 6)
        png.write(os.path.join(directory, f"{skin_name}-faces.png"), preview.faces_strip(full), 8)
        png.write(os.path.join(directory, f"{skin_name}-window-1x.png"), window, 1)
        png.write(os.path.join(directory, f"{skin_name}-window-4x.png"), window, 4)
    if not docs:
        png.write(os.path.join(directory, "icon.png"), preview.icon_sheet(icon.large(), icon.small()), 8)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the files in the tree")
    parser.add_argument("--preview", metavar="DIR", help="write PNG sheets and mock-ups to DIR")
    parser.add_argument("--docs", metavar="DIR", help="write one mock-up per skin to DIR")
    args = parser.parse_args()

    slot_list = slots.load(SOURCE_ROOT)
    files = _outputs(slot_list)

    if args.check:
        stale = []
        for path, content in files:
            if not _same(path, content):
                stale.append(f"out of date: {path}")
        generated = {path for path, _ in files}
        for folder in ("skins", "icon"):
            for root, _, names in os.walk(os.path.join(ASSETS, folder)):
                for name in names:
                    path = os.path.relpath(os.path.join(root, name), ASSETS).replace(os.sep, "/")
                    if path not in generated:
                        stale.append(f"not generated: {path}")
        for line in stale:
            print(line)
        return 1 if stale else 0

    for path, content in files:
        full = os.path.join(ASSETS, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if isinstance(content, bytes):
            with open(full, "wb") as f:
                f.write(content)
            continue
        with open(full, "w", encoding="ascii", newline="\n") as f:
            f.write(content)
    print(f"wrote {len(files)} files under {ASSETS}")

    if args.preview:
        _write_previews(args.preview, slot_list, docs=False)
    if args.docs:
        _write_previews(args.docs, slot_list, docs=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

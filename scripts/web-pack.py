#!/usr/bin/env python3
"""Prepares what the browser build packs into weldrun.data: content/ with its JSON files written
compactly (the same data, without the indentation), and the two DejaVu fonts cut down to the
characters the UI font atlas loads (U+0020 to U+00FF, Dear ImGui's default range), and
content.hash: the desktop's hash of the content folder as it is in the sources (a recording names
it; the browser compares it, since its own copy is written compactly). Rewrites the folder, and
its stamp file, only when the inputs changed, so an unchanged build does not relink.
Usage: web-pack.py CONTENT_DIR FONT_DIR OUT_DIR"""
import hashlib
import json
import shutil
import sys
from pathlib import Path

FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
UNICODES = list(range(0x20, 0x100))


def digest(content: Path, fonts: Path) -> str:
    h = hashlib.sha256(Path(__file__).read_bytes())
    for path in sorted(p for p in content.rglob("*") if p.is_file()):
        h.update(str(path.relative_to(content)).encode())
        h.update(path.read_bytes())
    for name in FONTS:
        h.update((fonts / name).read_bytes())
    return h.hexdigest()


def text_hash(data: bytes) -> str:
    """The game's text hash (64-bit FNV-1a) as 16 hex digits."""
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def folder_hash(folder: Path) -> str:
    """The game's hash of a folder: each file's relative path, a NUL and its bytes' hash, a line
    each, in the order of the paths' parts."""
    files = sorted((p.relative_to(folder) for p in folder.rglob("*") if p.is_file()), key=lambda p: p.parts)
    lines = b"".join(p.as_posix().encode() + b"\0" + text_hash((folder / p).read_bytes()).encode() + b"\n"
                     for p in files)
    return text_hash(lines)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    content, fonts, out = (Path(a) for a in sys.argv[1:])
    stamp = out / "stamp"
    wanted = digest(content, fonts)
    if stamp.is_file() and stamp.read_text() == wanted:
        return
    import logging
    from fontTools import subset  # Debian: python3-fonttools

    logging.getLogger("fontTools").setLevel(logging.ERROR)

    shutil.rmtree(out, ignore_errors=True)
    for path in sorted(p for p in content.rglob("*") if p.is_file()):
        target = out / "content" / path.relative_to(content)
        target.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == ".json":
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except ValueError as error:
                sys.exit(f"error: {path}: not JSON ({error})")
            target.write_text(json.dumps(data, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")
        else:
            shutil.copyfile(path, target)
    (out / "fonts").mkdir(parents=True)
    for name in FONTS:
        options = subset.Options()
        options.layout_features = ["kern", "liga"]
        font = subset.load_font(str(fonts / name), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=UNICODES)
        subsetter.subset(font)
        subset.save_font(font, str(out / "fonts" / name), options)
    (out / "content.hash").write_text(folder_hash(content))
    stamp.write_text(wanted)


if __name__ == "__main__":
    main()

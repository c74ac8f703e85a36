"""The Qt resource file that embeds the built-in pictures."""


def encode(paths):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/">']
    lines.extend(f"    <file>{p}</file>" for p in paths)
    lines.extend(["</qresource>", "</RCC>", ""])
    return "\n".join(lines)

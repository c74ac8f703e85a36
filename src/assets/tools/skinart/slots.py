"""The 47 skin slots, read from the C++ slot table so the pictures can never
drift from the sizes and custom-bitmap rectangles the program uses."""

import os
import re
from collections import namedtuple

Slot = namedtuple("Slot", "name width height source_x source_y")

_ROW = re.compile(r'\{\s*S::(\w+)\s*,\s*"bmp(\w+)"\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\}')

# The 22 cell and face slots: the only ones the Win 95 set draws itself.
CELL_AND_FACE = (
    [f"Num{n}" for n in range(9)]
    + ["Button", "ButtonPress", "Mine", "Flag", "MineWrong", "Bombed", "QuestionMark", "QuestionPress"]
    + ["Smiley", "SmileyDepressed", "SmileyGuess", "SmileyWon", "SmileyDead"]
)


def load(source_root):
    path = os.path.join(source_root, "engine", "skin_slots.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    slots = []
    for enum_name, name, w, h, sx, sy in _ROW.findall(text):
        if enum_name != name:
            raise ValueError(f"slot table row {enum_name} is named bmp{name}")
        slots.append(Slot(name, int(w), int(h), int(sx), int(sy)))
    if len(slots) != 47:
        raise ValueError(f"expected 47 slots in {path}, found {len(slots)}")
    return slots

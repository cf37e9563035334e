#!/usr/bin/env python3
"""Moves a fresh save (preferences.json of a data folder the game has run in once) to a level,
so the player bot can start there: scripts/levels/start-save.py DATA_DIR/preferences.json 31"""
import json
import sys

if len(sys.argv) != 3 or not sys.argv[2].isdigit() or int(sys.argv[2]) < 1:
    sys.exit("usage: start-save.py PREFERENCES_JSON LEVEL")
path, level = sys.argv[1], int(sys.argv[2])
with open(path) as handle:
    doc = json.load(handle)
save = json.loads(doc["Save"])
for entry in save["ID"]:
    if entry["K"] in ("Level", "LevelName"):
        entry["V"] = level
doc["Save"] = json.dumps(save, separators=(",", ":"))
with open(path, "w") as handle:
    json.dump(doc, handle)

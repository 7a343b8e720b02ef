#!/usr/bin/env python3
"""Each folder of src/ is a layer; a file may include only the layers below its own (HACKING.md).

Usage: include_rules_test.py SOURCE_DIR. Prints every include that breaks the rule and exits 1 when
there is one; the library layers in CMakeLists.txt link the same way, so a break here would also be a
link that runs the wrong way.
"""
import pathlib
import re
import sys

# Layer of a path under src/, by its longest matching folder; and what each layer may include
# (itself always).
LAYERS = {
    "util": "util",
    "quillon": "engine",
    "quillon/system": "engine",
    "quillon/input": "input",
    "quillon/replay": "replay",
    "quillon/shell": "shell",
    "quillon/sortie": "game",
    "quillon/sortie/behaviours": "game",
    "app": "app",
    "app/player": "player",
    "app/replays": "replays",
    "app/bestruns": "best runs",
    "": "main",
}
# Files of the program's own folder that its features share: the names it spells the layers by, and
# the screens' order.
FILES = {
    "app/names.hpp": "app base",
    "app/screens.hpp": "app base",
    "app/screens.cpp": "app base",
}
MAY_INCLUDE = {
    "util": set(),
    "engine": {"util"},
    "input": {"util", "engine"},
    "replay": {"util", "engine", "input"},
    "shell": {"util", "engine", "input"},
    "game": {"util", "engine", "input"},
    "app base": {"util", "engine", "input", "replay", "shell", "game"},
    # The program's features, each beside the others it builds on: the player's files and
    # choices, the replays, and the best runs (which are replays of the best games).
    "player": {"util", "engine", "input", "replay", "shell", "game", "app base"},
    "replays": {"util", "engine", "input", "replay", "shell", "game", "app base"},
    "best runs": {"util", "engine", "input", "replay", "shell", "game", "app base", "replays"},
    # Its wiring: the command line, the start-up and the loop's hooks.
    "app": {"util", "engine", "input", "replay", "shell", "game", "app base", "player", "replays", "best runs"},
    "main": {"util", "engine", "app"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(relative: str) -> str:
    if relative in FILES:
        return FILES[relative]
    folder = str(pathlib.PurePosixPath(relative).parent)
    folder = "" if folder == "." else folder
    while folder not in LAYERS:
        folder = str(pathlib.PurePosixPath(folder).parent)
        folder = "" if folder == "." else folder
    return LAYERS[folder]


def breaks(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp"):
            continue
        relative = path.relative_to(src).as_posix()
        own = layer_of(relative)
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if not (src / included).exists():
                yield f"{relative}: includes {included}, which is not a file under src/"
                continue
            theirs = layer_of(included)
            if theirs != own and theirs not in MAY_INCLUDE[own]:
                yield f"{relative} ({own}) includes {included} ({theirs})"


def main() -> int:
    src = pathlib.Path(sys.argv[1]) / "src"
    found = list(breaks(src))
    for line in found:
        print(line)
    print(f"{len(found)} includes break the layer rule" if found else "every include keeps the layer rule")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

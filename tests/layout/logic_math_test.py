#!/usr/bin/env python3
"""The game logic computes its angles and lengths through the game's trigonometry, never the C library's.

Usage: logic_math_test.py SOURCE_DIR. The C library's transcendental functions round their last bit
differently from one C library (and one processor) to another, so a game that called them directly
would replay to another state elsewhere. In src/quillon/sortie/ (and benris, the random ranges it
draws) they are reached only through
`trig` (trigonometry.hpp), whose own source is the one file that names them, for the oldest logic
version. sqrt, fmod, floor, round and the like are exact in IEEE arithmetic and stay allowed.
Prints every call found and exits 1 when there is one.
"""
import pathlib
import re
import sys

ALLOWED = {"quillon/sortie/trigonometry.cpp"}
INEXACT = ("sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|hypot|exp|exp2|expm1|"
           "log|log2|log10|log1p|pow|cbrt|erf|erfc|tgamma|lgamma")
# A call of one of them, plain, std:: or :: qualified; a member such as trig.sin( is not one.
CALL = re.compile(r"(?<![\w.>:])(?:std::|::)?(?:" + INEXACT + r")[fl]?\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)


def calls(src: pathlib.Path):
    logic = sorted((src / "quillon" / "sortie").rglob("*")) + sorted((src / "quillon").glob("benris.*"))
    for path in logic:
        if path.suffix not in (".cpp", ".hpp"):
            continue
        relative = path.relative_to(src).as_posix()
        if relative in ALLOWED:
            continue
        text = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), path.read_text(encoding="utf-8"))
        for number, line in enumerate(text.split("\n"), start=1):
            for match in CALL.finditer(line):
                yield f"{relative}:{number}: {match.group(0).rstrip('(').strip()} (use trig, trigonometry.hpp)"


def main() -> int:
    src = pathlib.Path(sys.argv[1]) / "src"
    found = list(calls(src))
    for line in found:
        print(line)
    print(f"{len(found)} calls of the C library's inexact functions in the game logic" if found
          else "the game logic calls none of the C library's inexact functions")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

"""The 445 progress-bar thresholds of total production.

They grow geometrically from the first chinsuko to the last story threshold, 2.03e13,
so the bar moves steadily while production grows by orders of magnitude. Each is kept
to four significant digits and written as a plain decimal, one a line, with no
empty line at the end.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import parse_out, write  # noqa: E402

STEPS = 445
FIRST, LAST = 1.0, 2.03e13


def thresholds():
    ratio = (LAST / FIRST) ** (1.0 / (STEPS - 1))
    values = []
    for k in range(STEPS):
        raw = FIRST * ratio**k
        digits = 3 - math.floor(math.log10(raw))
        values.append(f"{round(raw, digits):.{max(digits, 0)}f}")
    return values


def main():
    out = parse_out()
    values = thresholds()
    if any(float(a) >= float(b) for a, b in zip(values, values[1:])):
        sys.exit("progress thresholds are not strictly increasing")
    write(out, "progressBar/ProgressConst.csv", "\n".join(values))


if __name__ == "__main__":
    main()

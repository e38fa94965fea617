#!/usr/bin/env python3
"""Writes the seed corpora fuzz/corpus/<target>/ from readable descriptions.

The targets read their inputs with libFuzzer's FuzzedDataProvider, which takes texts from the
front of the input and numbers from its end. Each seed below names the texts and the numbers in
the order the target consumes them; this script lays them out the way the provider reads them.
Run it after changing a target's input layout: fuzz/make_seeds.py (it rewrites the seed files).
"""
import hashlib
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Seed:
    """Texts go to the front, numbers to the back, both in consumption order."""

    def __init__(self):
        self.front = b""
        self.back = []  # byte strings, in consumption order

    def text(self, value, max_units, raw_units=False):
        """A text as fuzz::ConsumeText(data, max_units) reads it: an encoding byte, then UTF-8
        ending in a lone backslash, or a count and raw UTF-16 units."""
        if raw_units:
            units = value.encode("utf-16-le", "surrogatepass")
            self.int_range(0, 0, 255)  # encoding byte: a multiple of 8 is raw units
            self.int_range(len(units) // 2, 0, max_units)
            for i in range(0, len(units), 2):
                self.integral(struct.unpack("<H", units[i:i + 2])[0], 2)
            return self
        self.int_range(1, 0, 255)
        encoded = value.encode("utf-8")
        assert b"\\" not in encoded and len(encoded) <= max_units, value
        # A text of the full length ends without the terminator: the reader stops there anyway.
        self.front += encoded + (b"\\\x01" if len(encoded) < max_units else b"")
        return self

    def rest(self, value):
        """The remaining bytes as one text (must be the last text)."""
        self.tail_text = value.encode("utf-8")
        return self

    def integral(self, value, nbytes):
        """An unsigned value read from `nbytes` bytes; the first byte read is the most significant."""
        self.back.append(bytes((value >> (8 * (nbytes - 1 - i))) & 0xFF for i in range(nbytes)))
        return self

    def int_range(self, value, low, high):
        """ConsumeIntegralInRange(low, high) giving `value`."""
        span = high - low
        nbytes = 0
        while nbytes < 8 and (span >> (8 * nbytes)) > 0:
            nbytes += 1
        return self.integral(value - low, nbytes)

    def boolean(self, value):
        return self.int_range(1 if value else 0, 0, 255)

    def signed(self, value, bits):
        """ConsumeIntegral<intN_t>() giving `value`."""
        return self.integral(value + (1 << (bits - 1)), bits // 8)

    def ratio(self, numerator, denominator):
        """fuzz::ConsumeDouble's second kind: an int32 over a count from 1 to 100000."""
        self.int_range(1, 0, 3)
        self.signed(numerator, 32)
        return self.int_range(denominator, 1, 100000)

    def bytes(self):
        # The provider reads numbers from the last byte backwards: the first chunk consumed ends
        # the input, its most significant byte last.
        tail = b"".join(bytes(reversed(chunk)) for chunk in reversed(self.back))
        return self.front + getattr(self, "tail_text", b"") + tail


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("seed-"):
            os.remove(os.path.join(folder, name))
    for label, seed in seeds:
        data = seed.bytes()
        digest = hashlib.sha1(data).hexdigest()[:8]
        with open(os.path.join(folder, f"seed-{label}-{digest}"), "wb") as f:
            f.write(data)


def runtime_seeds():
    # locale, zeros before, zeros after, start, value, currency count, pattern, what, text
    def seed(label, text, pattern="0.00", what="2", value=(12345, 10), comma=False,
             before=1, after=2, start=1, count=152400, raw=False):
        s = Seed().boolean(comma).int_range(before, 0, 20).int_range(after, 0, 20)
        s.int_range(start, 1, 40).ratio(*value).signed(count, 64)
        s.text(pattern, 40).text(what, 8).text(text, 100000, raw_units=raw)
        return label, s

    return [
        seed("number", "1234.5"),
        seed("exponent", " \t\n-1.5e3", value=(-5, 10), after=0),
        seed("comma", "12,5", comma=True, value=(2675, 1000)),
        seed("overflow", "1e400", value=(1005, 1000)),
        seed("long", "9" * 400 + ".5", before=20, after=20),
        seed("date", "25/12/2003", pattern="dd/mm/yyyy"),
        seed("shortyear", "1/2/29", pattern="ddd d mmmm yy"),
        seed("leap", "29/02/2000", pattern="dddd mmm"),
        seed("badday", "31/04/2021"),
        seed("zero", "0", pattern="d/m/yy"),
        seed("zerodate", "30/12/1899", pattern="yyyy"),
        seed("like", "5", what="[-+.0-9]"),
        seed("likerange", "-", what="[a-z-]"),
        seed("blanks", "  12 34  ", what=" ", start=3),
        seed("raw", "a\u0000\ud800\u20ac\u00e9", raw=True),
    ]


def main():
    write("runtime", runtime_seeds())


if __name__ == "__main__":
    main()

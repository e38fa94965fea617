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


def modules_seeds():
    # locale, signed, wide counts, integers, decimals, date pattern, text
    def seed(label, text, integers=9, decimals=2, signed=False, pattern="dd/mm/yy", comma=False,
             wide=False):
        s = Seed().boolean(comma).boolean(signed).int_range(0xFF if wide else 0, 0, 255)
        if wide:
            s.signed(integers, 16).signed(decimals, 16)
        else:
            s.int_range(integers, -2, 20).int_range(decimals, -2, 20)
        s.text(pattern, 40).text(text, 100000)
        return label, s

    return [
        seed("empty", ""),
        seed("comma", "12,5"),
        seed("commas", "1,2.5"),
        seed("minus", "-3", pattern="dd/mm/yyyy"),
        seed("junk", "12abc", decimals=0),
        seed("round", "12.7", integers=1, decimals=0, signed=True),
        seed("negative", "-0.001", decimals=2, comma=True),
        seed("nocounts", "98.7", integers=-1, decimals=-1),
        seed("wide", "1e300", integers=400, decimals=300, wide=True),
        seed("bare", "251203", pattern="dd/mmm/yy"),
        seed("full", "25122003", pattern="dd/mm/yyyy"),
        seed("dots", "25.12.2003", pattern="ddd/mmm/yyyy"),
        seed("dashes", "-25-12-2003", pattern="dddd d mmmm yyyy"),
        seed("plus", "+251203", pattern=""),
        seed("badday", "310203"),
        seed("nodate", "00:00:00"),
        seed("year999", "25/12/0999"),
        seed("onedigit", "12/5/2003"),
    ]


def currency_seeds():
    # locale, wide indices, reference, target, 64-bit amount, amount, sixteen rate kinds
    def seed(label, amount, ref=7, target=0, comma=False, wide=False, rates=()):
        s = Seed().boolean(comma).int_range(0xFF if wide else 0, 0, 255)
        if wide:
            s.signed(ref, 16).signed(target, 16)
        else:
            s.int_range(ref, -1, 16).int_range(target, -1, 16)
        big = abs(amount) >= 2**31
        s.boolean(big).signed(amount, 64 if big else 32)
        rates = dict(rates)
        for i in range(16):
            if i not in rates:
                s.int_range(7, 0, 7)  # the built-in rate
            elif rates[i] == 0:
                s.int_range(0, 0, 7)
            elif isinstance(rates[i], str):  # stored as a text: (sign, units, fraction, exponent)
                s.int_range(2, 0, 7).boolean(False)
                s.int_range(0 if rates[i].startswith("-") else 1, 0, 7)
                mantissa, exponent = rates[i].lstrip("-").split("e")
                units, fraction = mantissa.split(".")
                s.int_range(int(units), 0, 99).int_range(int(fraction), 0, 9999)
                s.int_range(int(exponent), -420, 420)
            else:
                s.int_range(1, 0, 7).ratio(*rates[i])
        return label, s

    return [
        seed("francs", 1000000),  # 100 FRF -> EUR: 15.24 EUR/-0.03
        seed("comma", 152400, ref=0, target=7, comma=True),
        seed("same", 123456, ref=3, target=3),
        seed("negative", -5000, ref=11, target=8),
        seed("zerorate", 10000, ref=8, rates={8: 0}),
        seed("tinyrate", 10**12, ref=2, rates={2: (1, 100000)}),
        seed("overflow", 9 * 10**18, ref=9, target=11),
        seed("badref", 10000, ref=-1),
        seed("badtarget", 10000, target=16),
        seed("wide", 10000, ref=300, target=-300, wide=True),
        seed("storedrates", 250000, ref=4, target=15, rates={4: (-3, 2), 15: (94880, 10000)}),
        # Stored texts at the ends of the range of rates and beyond them.
        seed("storedtexts", 1000000, ref=9, target=10,
             rates={9: "1.0000e-400", 10: "1.0000e308", 1: "1.0000e17", 2: "1.0100e17",
                    3: "1.0000e-17", 4: "0.9900e-17", 5: "-1.5000e0", 6: "0.0000e5"}),
    ]


class Script:
    """A keystroke_fuzz input: the user mode, then steps of (user action or host call, op, its
    arguments), in the order the target reads them."""

    USER = {"focus": 0, "focus_editor": 1, "blur": 2, "type": 3, "key": 4, "clip": 5,
            "select": 6, "clipboard": 7, "click": 8, "type_beyond": 9}
    # kTypedCharacters of the target, in its order.
    BEYOND = ["\u0142", "\U0001F600", "\u0085", "\uFFFD", "\ud83d", "\ude00", "?", "\u20ac",
              "1", ",", ".", "-", "/", "a", "\n"]
    HOST = {"InputType": 0, "Multiligne": 1, "Signed": 2, "Integers": 3, "Decimals": 4,
            "AuthorizedChars": 5, "OutputFormat": 6, "Text": 7, "MoneyRef": 8, "MoneyTarget": 9,
            "SelStart": 10, "SelLength": 11, "SelText": 12, "MaxLength": 13, "PasswordChar": 14,
            "Locked": 15, "ControlChar": 16, "read": 17, "locale": 18, "keypress_answer": 19,
            "resize": 20, "Enabled": 21}

    def __init__(self, design=False):
        self.s = Seed().int_range(0xFF if design else 0, 0, 255)

    def small(self, value, low, high):
        if low <= value <= high:
            self.s.int_range(0, 0, 255).int_range(value, low, high)
        else:
            self.s.int_range(0xFF, 0, 255).signed(value, 16)
        return self

    def user(self, op, *args):
        self.s.boolean(True).int_range(self.USER[op], 0, 9)
        if op == "focus_editor":
            self.s.int_range(args[0], 0, 2)
        elif op == "type":
            self.s.text(args[0], 6)
        elif op == "key":
            key_code, shift, key_ascii = args
            self.s.signed(key_code, 16).int_range(shift, 0, 7).boolean(key_ascii is not None)
            if key_ascii is not None:
                self.small(key_ascii, 0, 255)
        elif op == "clip":
            self.s.int_range("xcvzy".index(args[0]), 0, 4)
        elif op == "select":
            self.s.int_range(args[0], -2, 40).int_range(args[1], -2, 40)
        elif op == "clipboard":
            self.s.boolean(args[0] is not None)
            if args[0] is not None:
                self.s.text(args[0], 64)
        elif op == "type_beyond":
            self.s.int_range(len(args), 1, 4)
            for character in args:
                self.s.int_range(self.BEYOND.index(character), 0, len(self.BEYOND) - 1)
        return self

    def host(self, op, *args):
        self.s.boolean(False).int_range(self.HOST[op], 0, 21)
        ranges = {"InputType": (-1, 4), "Integers": (-1, 12), "Decimals": (-1, 6)}
        texts = {"AuthorizedChars": 12, "OutputFormat": 16, "SelText": 12, "PasswordChar": 2}
        ints = {"MoneyRef": (-2, 17), "MoneyTarget": (-2, 17), "SelStart": (-1, 40),
                "SelLength": (-1, 40), "MaxLength": (-1, 12)}
        if op in ranges:
            self.small(args[0], *ranges[op])
        elif op in texts:
            self.s.text(args[0], texts[op])
        elif op in ints:
            self.s.int_range(args[0], *ints[op])
        elif op in ("Multiligne", "Signed", "Locked", "Enabled"):
            self.s.boolean(args[0])
        elif op == "locale":
            self.s.boolean(args[0] == ",")
        elif op == "ControlChar":
            self.s.signed(args[0], 16)
        elif op == "keypress_answer":
            self.s.boolean(args[0] is not None)
            if args[0] is not None:
                self.small(args[0], 0, 255)
        elif op == "Text":
            value = args[0]
            if isinstance(value, str):
                self.s.int_range(5, 0, 5).text(value, 24)
            elif isinstance(value, bool):
                self.s.int_range(4, 0, 5).boolean(value)
            elif isinstance(value, int):
                self.s.int_range(1, 0, 5).signed(value, 32)
            elif value is None:
                self.s.int_range(2, 0, 5)
            else:
                self.s.int_range(0, 0, 5).ratio(*value)
        elif op == "resize":
            self.s.int_range(args[0], -10, 9000).int_range(args[1], -10, 3000)
        return self


def keystroke_seeds():
    def currency():  # the typical edit: 100 FRF becomes 15.24 EUR on leaving
        return (Script().host("InputType", 3).user("focus").user("type", "100").user("blur")
                .host("read"))

    def numeric():
        return (Script().host("InputType", 1).host("Decimals", 2).user("focus")
                .user("type", "12,5a").user("type", "-.").user("select", 0, 2).user("type", "-9").user("clip", "c")
                .user("clip", "v").user("key", 8, 0, 8).user("blur").host("read"))

    def date():
        return (Script().host("InputType", 2).user("focus").user("type", "251203").user("blur")
                .user("focus").user("type", "31/02/").user("type", "03").user("blur")
                .host("read").user("focus").host("OutputFormat", "").user("type", "1").user("blur"))

    def alpha():
        return (Script().host("AuthorizedChars", "abc").user("focus").user("type", "aAb c")
                .user("key", 13, 0, 13).host("Multiligne", True).user("focus")
                .user("type", "a\nb").user("clip", "x").user("clip", "v").user("blur"))

    def overflow():
        return (Script().host("InputType", 3).user("focus").user("type", "999999").user("type", "999999")
                .user("type", "999999").user("blur").host("Text", "5").host("MoneyRef", 17).user("focus")
                .user("blur").host("MoneyTarget", -1).user("focus").user("blur"))

    def password():
        return (Script().host("PasswordChar", "*").user("focus").user("type", "secret")
                .user("select", 0, 6).user("clip", "x").user("clip", "c").user("clipboard", "pasted")
                .user("clip", "v"))

    def host_answers():
        return (Script().host("InputType", 1).host("keypress_answer", 0).user("focus")
                .user("type", "12").host("keypress_answer", 65).user("type", "3")
                .host("keypress_answer", None).host("ControlChar", 44).host("ControlChar", 300)
                .host("ControlChar", -5))

    def host_values():
        return (Script().host("InputType", 3).host("Text", (15245, 1000)).host("Text", "12,5")
                .host("Text", None).host("Text", 7).host("Text", True).host("locale", ",")
                .user("focus").host("SelStart", 40).host("SelLength", -1).host("SelText", "3,4")
                .host("MaxLength", 3).user("type", "5555").host("Locked", True).user("type", "6")
                .host("InputType", 9).host("InputType", -1).user("blur").host("resize", 100, 50))

    def design():
        return (Script(design=True).host("InputType", 1).user("focus").user("type", "42")
                .host("InputType", 2).user("focus_editor", 2).user("blur").host("Enabled", False))

    def paste_rules():  # pastes judged as typing: refused whole, or pasted as one change
        return (Script().host("InputType", 3).user("focus").user("clipboard", "12abc\n")
                .user("clip", "v").user("clipboard", "9,5").user("clip", "v").user("blur")
                .host("InputType", 0).host("AuthorizedChars", "0123456789").user("focus")
                .user("clipboard", "hello").user("clip", "v").user("clipboard", "042")
                .user("clip", "v").user("blur"))

    def locked():  # Locked and PasswordChar against the keys; a disabled control takes none
        return (Script().host("Text", "abcdef").host("Locked", True).user("focus")
                .user("select", 1, 2).user("type", "xy").user("clip", "x").user("clip", "v")
                .host("PasswordChar", "*").user("clip", "x").host("Locked", False)
                .user("clip", "x").host("Enabled", False).user("type", "z"))

    def max_length():  # MaxLength against typing, pastes and SelText
        return (Script().host("MaxLength", 6).user("focus").user("select", 0, 40)
                .user("type", "abc").user("clipboard", "defghij").user("clip", "v")
                .user("type", "k").host("SelStart", 2).host("SelText", "WXYZ").user("blur"))

    def beyond():  # characters beyond the 8-bit set and beyond U+FFFF, typed and pasted
        return (Script().user("focus").user("type_beyond", "\u0142", "\U0001F600", "\ud83d")
                .host("AuthorizedChars", "\u0142a").user("type_beyond", "\u0142", "\u20ac")
                .host("keypress_answer", 98).user("type_beyond", "\U0001F600")
                .host("keypress_answer", None).host("SelStart", 1).host("SelLength", 1)
                .user("clip", "x").user("key", 8, 0, 8).host("InputType", 2)
                .user("type_beyond", "\u0142").user("blur").host("read"))

    return [(name, f().s) for name, f in [
        ("currency", currency), ("numeric", numeric), ("date", date), ("alpha", alpha),
        ("overflow", overflow), ("password", password), ("answers", host_answers),
        ("values", host_values), ("design", design), ("paste", paste_rules),
        ("locked", locked), ("maxlength", max_length), ("beyond", beyond)]]


def main():
    write("runtime", runtime_seeds())
    write("modules", modules_seeds())
    write("currency", currency_seeds())
    write("keystroke", keystroke_seeds())


if __name__ == "__main__":
    main()

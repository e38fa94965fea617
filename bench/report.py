#!/usr/bin/env python3
"""Prints the benchmarks' comparisons, each ratio with its goal and whether it holds.

Times: each comparison is a paired benchmark, "name~other", which times the two sides in turn
in short runs of steps (25 microseconds or more each); the ratio of each two runs side by side
is taken, and a repetition's ratio is their median, its ns columns the median time per step of
each side's runs. The figure printed is the median over the repetitions, which run interleaved
at random with those of every other comparison; "cv %" is the spread of the ratio over them. A
change in the machine's load thus falls on both sides of a ratio within microseconds, and a run
that was interrupted does not move it. (The Qt key pair is the exception: its two benchmarks are
timed on their own, and divided as medians of their repetitions.) Instructions (--ir): the same
comparisons from the instruction counts callgrind took of the same steps, which do not move with
load at all.

    report.py RESULTS.json [--ir FOLDER] [--markdown FILE]
    report.py --pairs       prints the comparisons, for `vornel_bench --pairs FILE`

FOLDER holds callgrind's dumps of `vornel_bench --ir` and its output as steps.tsv (bench/run
--ir writes both).
"""
import json
import os
import sys

# The cost of a new instance when these goals were set (instance less the form alone), measured
# by this benchmark on the sources of commit 3984936: as a ratio of times to the form alone
# (median of three runs), and in instructions per instance.
NEW_INSTANCE_BEFORE_RATIO = 91.4
NEW_INSTANCE_BEFORE_IR = 31689

KINDS = ["Alpha", "Numeric", "Date", "Currency"]


def comparison(what, name, other, goal=None, minus=None, ir_goal=None, paired=True):
    """A ratio name / other (name less `minus`, which is `other`, when given) that must be at
    most `goal`; timed as a pair unless `paired` is false."""
    assert minus in (None, other)
    return {"what": what, "name": name, "other": other, "goal": goal, "minus": minus,
            "ir_goal": goal if ir_goal is None else ir_goal, "paired": paired}


SECTIONS = [
    ("Formatting and reading, against real peers (each side walks a pool of 1,024 inputs)", [
        comparison("FormatNumericInto / from_chars + to_chars(fixed, 2), reused buffer",
                   "FormatNumericInto", "FromCharsToCharsFixed2", 0.6),
        comparison("FormatNumericInto / from_chars + fmt::format_to(\"{:.2f}\"), reused buffer",
                   "FormatNumericInto", "FromCharsFmtFormatTo", 0.3),
        comparison("FormatNumeric / ICU LocalizedNumberFormatter, halves away from zero",
                   "FormatNumeric", "IcuNumberFormatter"),
        comparison("ParseDecimal / from_chars", "ParseDecimal", "FromChars", 1.0),
        comparison("ParseDecimal / ICU NumberFormat::parse", "ParseDecimal", "IcuDecimalParse"),
        comparison("Val / from_chars", "Val", "FromChars"),
        comparison("NormalizeDateInto / strptime + year_month_day::ok() + strftime",
                   "NormalizeDateInto", "StrptimeStrftime", 0.5),
        comparison("ConvertCurrency(FRF -> EUR) / one to_chars", "ConvertCurrency", "ToChars",
                   10.0),
    ]),
    ("Keystroke cycle, typing pools of words, numbers, dates and amounts / its floor", [
        comparison(f"keystroke, {kind} / floor (judge, replace, format once, host calls)",
                   f"Keystroke/{kind}", f"KeystrokeFloor/{kind}", 1.5)
        for kind in KINDS
    ] + [
        comparison(f"keystroke, {kind} / strict floor (judge, append to a UTF-16 buffer)",
                   f"Keystroke/{kind}", f"KeystrokeStrictFloor/{kind}")
        for kind in KINDS
    ]),
    ("One keystroke at the end of a long text / the same in Alpha", [
        comparison(f"keystroke at {length:,} characters, {kind} / Alpha",
                   f"KeystrokeAt/{kind}/{length}", f"KeystrokeAt/Alpha/{length}",
                   3.0 if length == 100000 else None)
        for kind in KINDS[1:] for length in (10, 1000, 100000)
    ] + [
        comparison(f"keystroke in Alpha, at {length:,} / at 10 characters",
                   f"KeystrokeAt/Alpha/{length}", "KeystrokeAt/Alpha/10")
        for length in (1000, 100000)
    ]),
    ("One keystroke at 1,000,000 characters / the same at 10, at the end and in the middle", [
        comparison(f"keystroke {where}, {kind}, at 1,000,000 / at 10 characters",
                   f"KeystrokeAt/{kind}/1000000{suffix}", f"KeystrokeAt/{kind}/10{suffix}", 3.0)
        for kind in KINDS for where, suffix in (("at the end", ""), ("in the middle", "/middle"))
    ]),
    ("A million characters at once / the same in Alpha", [
        comparison(f"{action}, {kind} / Alpha", f"{name}/{kind}/1000000", f"{name}/Alpha/1000000")
        for name, action in (("Paste", "paste"), ("TextAssign", "Text assignment"))
        for kind in KINDS[1:]
    ]),
    ("The Qt widget beside a QLineEdit with a QDoubleValidator (offscreen, no repaint)", [
        # Not paired: a pair would move the focus between the two fields' windows before each
        # run of keys, and what a field does on taking the focus would weigh in its keys.
        comparison("a key into the focused OstrelWidget (Numeric) / into the focused QLineEdit",
                   "QtKey/OstrelWidget", "QtKey/QLineEdit", 1.1, paired=False),
        comparison("a new shown OstrelWidget (Numeric) / a new shown QLineEdit",
                   "QtNew/OstrelWidget", "QtNew/QLineEdit", 1.5),
        comparison("a new shown OstrelWidget (Numeric), the event loop turned once / the same "
                   "QLineEdit", "QtNewTurned/OstrelWidget", "QtNewTurned/QLineEdit", 1.2),
    ]),
    ("The Qt Quick item beside a TextField with a DoubleValidator (offscreen, software, no frame)", [
        # Not paired, as the widgets' key pair is not: both fields share one window, and a pair
        # would move the focus between them before each run of keys.
        comparison("a key into the focused OstrelField (Numeric) / into the focused TextField",
                   "QuickKey/OstrelField", "QuickKey/TextField", 1.1, paired=False),
        comparison("a new shown OstrelField (Numeric) / a new shown TextField",
                   "QuickNew/OstrelField", "QuickNew/TextField", 1.5),
    ]),
    ("Form files of 10,000 controls (1.9 MB) / nlohmann's own dump and parse of the same "
     "document", [
        comparison("WriteForm / ordered_json::dump(2) of the same document",
                   "FormSave", "JsonDump", 2.0),
        comparison("ParseForm of the text / json::parse of it", "FormLoad", "JsonParse", 2.0),
        comparison("LoadFormFile / the file read whole + json::parse", "FormLoadFile",
                   "JsonParseFile", 2.0),
    ]),
    ("A new instance", [
        comparison("new instance with InitProperties (the form's own cost taken off) / form",
                   "NewInstance", "NewForm", NEW_INSTANCE_BEFORE_RATIO / 10, minus="NewForm",
                   ir_goal=None),
    ]),
]

# (counter, benchmarks, what it is, goal: at most this, or None)
PER_KEY = [f"Keystroke/{kind}" for kind in KINDS] + [
    f"KeystrokeAt/{kind}/{length}{suffix}" for kind in KINDS
    for length in (10, 1000, 100000, 1000000) for suffix in ("", "/middle")]
COUNTERS = [
    ("allocs_per_op", name, f"heap allocations per keystroke, {name}", 0.0) for name in PER_KEY
] + [
    ("throws_per_op", name, f"exceptions thrown per keystroke, {name}", 0.0) for name in PER_KEY
] + [
    ("allocs_per_op", f"{name}/{kind}/1000000", f"heap allocations per {what}, {kind}", None)
    for name, what in (("Paste", "paste"), ("TextAssign", "Text assignment")) for kind in KINDS
] + [
    ("heap_bytes", "NewInstance",
     "heap one instance holds besides the editors' texts (bytes, allocator's blocks)", 1280),
    ("editor_text_bytes", "NewInstance", "heap of the editors' texts (bytes)", None),
    ("heap_blocks", "NewInstance", "heap blocks one instance holds", None),
    ("allocations", "NewInstance", "allocations made by New (temporaries included)", None),
    ("sizeof_HeadlessInstance", "NewInstance", "sizeof(HeadlessInstance)", None),
    ("sizeof_Ostrel", "NewInstance", "sizeof(Ostrel)", None),
    ("sizeof_StateRecord", "NewInstance", "sizeof(StateRecord)", None),
    ("sizeof_HeadlessTextEditor", "NewInstance", "sizeof(HeadlessTextEditor)", None),
    ("peak_ratio", "FormLoad",
     "heap at the peak of ParseForm / heap of the document json::parse holds", 2.0),
    ("held_ratio", "FormLoad", "heap the read form holds / heap of the parsed document", None),
    ("text_bytes", "FormLoad", "bytes of the form file's text", None),
    ("form_peak_bytes", "FormLoad", "heap at the peak of ParseForm (bytes)", None),
    ("form_held_bytes", "FormLoad", "heap the read form holds (bytes)", None),
    ("document_peak_bytes", "FormLoad", "heap at the peak of json::parse (bytes)", None),
    ("document_held_bytes", "FormLoad", "heap the parsed document holds (bytes)", None),
    ("resident_ratio", "QtMemory",
     "resident memory per shown OstrelWidget / per shown QLineEdit (10,000 each)", 1.3),
    ("heap_ratio", "QtMemory", "heap per shown OstrelWidget / per shown QLineEdit", 1.3),
    ("ostrel_resident_bytes", "QtMemory", "resident bytes per shown OstrelWidget", None),
    ("line_edit_resident_bytes", "QtMemory", "resident bytes per shown QLineEdit", None),
    ("resident_ratio", "QuickMemory",
     "resident memory per shown OstrelField / per shown TextField (2,000 each)", 1.5),
    ("heap_ratio", "QuickMemory", "heap per shown OstrelField / per shown TextField", 1.5),
    ("ostrel_resident_bytes", "QuickMemory", "resident bytes per shown OstrelField", None),
    ("text_field_resident_bytes", "QuickMemory", "resident bytes per shown TextField", None),
]


def pairs_file():
    """The lines `vornel_bench --pairs` reads: "name<TAB>other" for each paired comparison, and
    the name of each side of the others, which are timed on their own."""
    lines = []
    for _, comparisons in SECTIONS:
        for c in comparisons:
            wanted = [f"{c['name']}\t{c['other']}"] if c["paired"] else [c["name"], c["other"]]
            lines += [line for line in wanted if line not in lines]
    return "".join(line + "\n" for line in lines)


PAIR = "~"
# What Google Benchmark adds to the name of a benchmark run in one iteration or repetition.
SUFFIXES = ("/repeats:1", "/iterations:1")


def load_times(path):
    """The median aggregate of each benchmark (or its one run) and the spread (cv) of its time,
    by name; a pair's under "name~other", its spread being that of its ratio."""
    with open(path) as f:
        data = json.load(f)
    medians, spread, errors = {}, {}, []
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        for suffix in SUFFIXES:
            name = name.removesuffix(suffix)
        if b.get("error_occurred"):
            errors.append(f"{name}: {b.get('error_message')}")
            continue
        aggregate = b.get("aggregate_name", "median")
        if aggregate == "median":
            medians[name] = b
        elif aggregate == "cv":
            spread[name] = b["ratio"] if PAIR in name else b["real_time"]
    return data.get("context", {}), medians, spread, errors


# In a Markdown file, what stands above this line is kept when the figures are written anew.
MARKER = "<!-- figures: written by bench/report.py -->"

TRIGGER = "desc: Trigger: Client Request: "


def load_ir(folder):
    """Instructions per step of each case, from the callgrind dumps in `folder`: each dump is
    named after its case, and steps.tsv gives each case's step count."""
    steps = {}
    with open(os.path.join(folder, "steps.tsv")) as f:
        for line in f:
            name, count = line.rstrip("\n").split("\t")
            steps[name] = int(count)
    counts = {}
    for entry in sorted(os.listdir(folder)):
        if not entry.startswith("callgrind.out"):
            continue
        name, total = None, None
        with open(os.path.join(folder, entry)) as f:
            for line in f:
                if line.startswith(TRIGGER):
                    name = line[len(TRIGGER):].strip()
                elif line.startswith("summary: "):
                    total = int(line.split()[1])
        if name in steps and total is not None:
            counts[name] = total / steps[name]
    return counts


def machine():
    model = "?"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{os.cpu_count()} processors, {model}"


def verdict(value, goal):
    if goal is None:
        return ""
    return "ok" if value <= goal else "MISSED"


def goal_text(goal):
    return "-" if goal is None else f"<= {goal:g}"


def number(value):
    if value >= 1000:
        return f"{value:,.0f}"
    return f"{value:.1f}"


def time_rows(medians, spread):
    sections = []
    for title, comparisons in SECTIONS:
        rows = []
        for c in comparisons:
            pair = c["name"] + PAIR + c["other"]
            if c["paired"] and pair in medians:
                a, b, ratio = (medians[pair][k] for k in ("ns", "alt_ns", "ratio"))
                cv = spread.get(pair, 0) * 100
            elif not c["paired"] and c["name"] in medians and c["other"] in medians:
                a = medians[c["name"]]["real_time"]
                b = medians[c["other"]]["real_time"]
                ratio = a / b
                cv = max(spread.get(c["name"], 0), spread.get(c["other"], 0)) * 100
            else:
                continue
            if c["minus"]:
                a -= b
                ratio -= 1
            rows.append([c["what"], number(a), number(b), f"{ratio:.2f}", f"{cv:.0f}",
                         goal_text(c["goal"]), verdict(ratio, c["goal"])])
        sections.append((title, rows))
    return sections


def ir_rows(counts):
    sections = []
    for title, comparisons in SECTIONS:
        rows = []
        for c in comparisons:
            if c["name"] not in counts or c["other"] not in counts:
                continue
            a, b = counts[c["name"]], counts[c["other"]]
            if c["minus"]:
                a -= counts[c["minus"]]
            if c["name"] == "NewInstance":
                # Against the instructions an instance took when the goal was set.
                goal = NEW_INSTANCE_BEFORE_IR / 10
                rows.append(["new instance with InitProperties (form taken off), instructions",
                             number(a), number(NEW_INSTANCE_BEFORE_IR), f"{a / NEW_INSTANCE_BEFORE_IR:.2f}",
                             goal_text(0.1), verdict(a, goal)])
                continue
            ratio = a / b
            rows.append([c["what"], number(a), number(b), f"{ratio:.2f}",
                         goal_text(c["ir_goal"]), verdict(ratio, c["ir_goal"])])
        sections.append((title, rows))
    return sections


def counter_rows(medians):
    rows = []
    for counter, name, what, goal in COUNTERS:
        if name in medians and counter in medians[name]:
            value = medians[name][counter]
            rows.append([what, f"{value:g}", goal_text(goal), verdict(value, goal)])
    return rows


def print_table(header, sections):
    all_rows = [r for _, rows in sections for r in rows]
    if not all_rows:
        return
    width = max(len(r[0]) for r in all_rows)
    widths = [max(len(h), *(len(r[i]) for r in all_rows)) for i, h in enumerate(header)]
    for title, rows in sections:
        if not rows:
            continue
        print(f"\n{title}")
        print("  " + f"{header[0]:<{width}}  " +
              " ".join(f"{h:>{w}}" for h, w in zip(header[1:-2], widths[1:-2])) +
              f"  {header[-2]}")
        for r in rows:
            print("  " + f"{r[0]:<{width}}  " +
                  " ".join(f"{v:>{w}}" for v, w in zip(r[1:-2], widths[1:-2])) +
                  f"  {r[-2]} {r[-1]}")


def markdown_table(f, header, sections):
    for title, rows in sections:
        if not rows:
            continue
        f.write(f"\n{title}:\n\n")
        f.write("| " + " | ".join(header) + " |\n")
        f.write("|" + "|".join(["---"] + ["---:"] * (len(header) - 3) + ["---", "---"]) + "|\n")
        for r in rows:
            f.write("| " + " | ".join(r) + " |\n")


def main():
    args = sys.argv[1:]
    if args == ["--pairs"]:
        sys.stdout.write(pairs_file())
        return 0
    options = {}
    for option in ("--markdown", "--ir"):
        if option in args:
            i = args.index(option)
            options[option] = args[i + 1]
            del args[i:i + 2]
    context, medians, spread, errors = load_times(args[0])

    host = (f"{machine()}; load average {context.get('load_avg', '?')}; "
            f"{context.get('date', '')}; Google Benchmark built "
            f"{context.get('library_build_type', '?')}")
    print(f"machine: {host}")
    time_header = ["comparison", "ns", "alt. ns", "ratio", "cv %", "goal", ""]
    times = time_rows(medians, spread)
    print_table(time_header, times)
    counters = counter_rows(medians)
    print_table(["counter", "value", "goal", ""], [("Counters", counters)])

    ir_header = ["comparison (instructions)", "Ir", "alt. Ir", "ratio", "goal", ""]
    irs = ir_rows(load_ir(options["--ir"])) if "--ir" in options else []
    if irs:
        print("\nInstructions per step, counted by callgrind")
        print_table(ir_header, irs)
    for e in errors:
        print(f"ERROR {e}", file=sys.stderr)

    if "--markdown" in options:
        # The file's own text down to the marker stays; the figures after it are replaced.
        path = options["--markdown"]
        kept = ""
        if os.path.exists(path):
            with open(path) as f:
                text = f.read()
            if MARKER in text:
                kept = text[:text.index(MARKER)]
        with open(path, "w") as f:
            f.write(kept + MARKER + "\n\n")
            f.write(f"Machine: {host}\n")
            markdown_table(f, time_header, times)
            markdown_table(f, ["counter", "value", "goal", ""], [("Counters", counters)])
            if irs:
                f.write("\nInstructions per step, counted by callgrind (they do not move with "
                        "load):\n")
                markdown_table(f, ir_header, irs)
    missed = [r for _, rows in times + irs for r in rows if r[-1] == "MISSED"]
    missed += [r for r in counters if r[-1] == "MISSED"]
    print(f"\n{len(missed)} goals missed" if missed else "\nevery goal holds")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

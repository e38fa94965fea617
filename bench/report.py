#!/usr/bin/env python3
"""Prints the benchmarks' comparisons from Google Benchmark's JSON output.

Each comparison divides the median time of a benchmark by that of its alternative, measured in
the same run, and sets the ratio against the goal. Absolute times on shared machines vary by a
third from run to run; the ratios are the figures that count.

    report.py RESULTS.json [--markdown FILE]
"""
import json
import os
import sys

# (what is compared, benchmark, alternative, goal: the ratio must be at most this)
COMPARISONS = [
    ("FormatNumeric(\"1234.5\", False, 9, 2) / from_chars + to_chars",
     "BM_FormatNumeric/0", "BM_FromCharsToChars/0", 2.0),
    ("FormatNumeric(\"123456789.125\", False, 9, 2) / from_chars + to_chars",
     "BM_FormatNumeric/1", "BM_FromCharsToChars/1", 2.0),
    ("FormatNumeric(\"1234.5\", ...) / snprintf(\"%.2f\")",
     "BM_FormatNumeric/0", "BM_Snprintf/0", 1.0),
    ("FormatNumeric(\"123456789.125\", ...) / snprintf(\"%.2f\")",
     "BM_FormatNumeric/1", "BM_Snprintf/1", 1.0),
    ("FormatNumericInto(\"1234.5\", ...), reused text / from_chars + to_chars",
     "BM_FormatNumericInto/0", "BM_FromCharsToChars/0", None),
    ("FormatNumericInto(\"123456789.125\", ...), reused text / from_chars + to_chars",
     "BM_FormatNumericInto/1", "BM_FromCharsToChars/1", None),
    ("ParseDecimal(\"1234.5\") / from_chars", "BM_ParseDecimal/0", "BM_FromChars/0", 2.0),
    ("ParseDecimal(\"123456789.125\") / from_chars", "BM_ParseDecimal/1", "BM_FromChars/1", 2.0),
    ("Val(\"1234.5\") / from_chars", "BM_Val/0", "BM_FromChars/0", 2.0),
    ("Val(\"123456789.125\") / from_chars", "BM_Val/1", "BM_FromChars/1", 2.0),
    ("NormalizeDate(\"251203\", \"dd/mm/yyyy\") / strptime+mktime+strftime, TZ=UTC",
     "BM_NormalizeDate/0", "BM_StrptimeMktimeStrftime/0", 0.5),
    ("NormalizeDate(\"251203\", \"dd/mm/yyyy\") / strptime+mktime+strftime, TZ unset",
     "BM_NormalizeDate/1", "BM_StrptimeMktimeStrftime/1", 0.5),
    ("NormalizeDate, TZ unset / TZ=UTC (goal: 1 +- 20%)",
     "BM_NormalizeDate/1", "BM_NormalizeDate/0", (0.8, 1.2)),
    ("ConvertCurrency(100 FRF -> EUR) / one to_chars", "BM_ConvertCurrency", "BM_ToChars", 10.0),
    ("keystroke, Numeric field / 10-character copy + to_chars",
     "BM_Keystroke/0", "BM_KeystrokeFloor", 6.0),
    ("keystroke, Date field / 10-character copy + to_chars",
     "BM_Keystroke/1", "BM_KeystrokeFloor", 6.0),
    ("new instance with InitProperties, destroyed (form's own cost taken off) / form alone",
     "BM_NewInstance", "BM_NewForm", None),
]

# (counter, benchmark, what it is, goal: at most this, or None)
COUNTERS = [
    # The field cycles through the same ten lengths, so once the texts have grown their capacity
    # is there: any allocation per keystroke is beyond the texts' own growth.
    ("allocs_per_key", "BM_Keystroke/0", "heap allocations per keystroke, Numeric", 0.0),
    ("bytes_per_key", "BM_Keystroke/0", "bytes allocated per keystroke, Numeric", None),
    ("allocs_per_key", "BM_Keystroke/1", "heap allocations per keystroke, Date", 0.0),
    ("bytes_per_key", "BM_Keystroke/1", "bytes allocated per keystroke, Date", None),
    ("heap_bytes", "BM_NewInstance",
     "heap one instance holds besides the editors' texts (bytes, allocator's blocks)", 1280),
    ("editor_text_bytes", "BM_NewInstance", "heap of the editors' texts (bytes)", None),
    ("heap_blocks", "BM_NewInstance", "heap blocks one instance holds", None),
    ("allocations", "BM_NewInstance", "allocations made by New (temporaries included)", None),
    ("sizeof_HeadlessInstance", "BM_NewInstance", "sizeof(HeadlessInstance)", None),
    ("sizeof_Ostrel", "BM_NewInstance", "sizeof(Ostrel)", None),
    ("sizeof_StateRecord", "BM_NewInstance", "sizeof(StateRecord)", None),
    ("sizeof_HeadlessTextEditor", "BM_NewInstance", "sizeof(HeadlessTextEditor)", None),
]


def load(path):
    with open(path) as f:
        data = json.load(f)
    medians = {}
    errors = []
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            errors.append(f"{name}: {b.get('error_message')}")
            continue
        if b.get("aggregate_name", "median") == "median":
            medians[name] = b
    return data.get("context", {}), medians, errors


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


def verdict(ratio, goal):
    if goal is None:
        return ""
    if isinstance(goal, tuple):
        return "ok" if goal[0] <= ratio <= goal[1] else "MISSED"
    return "ok" if ratio <= goal else "MISSED"


def goal_text(goal):
    if goal is None:
        return "-"
    if isinstance(goal, tuple):
        return f"{goal[0]:g}-{goal[1]:g}"
    return f"<= {goal:g}"


def main():
    args = sys.argv[1:]
    markdown = None
    if "--markdown" in args:
        i = args.index("--markdown")
        markdown = args[i + 1]
        del args[i:i + 2]
    context, medians, errors = load(args[0])

    rows = []
    for what, name, other, goal in COMPARISONS:
        if name not in medians or other not in medians:
            continue
        a, b = medians[name], medians[other]
        ta, tb = a["real_time"], b["real_time"]
        if name == "BM_NewInstance":
            ta -= tb  # the instance's own cost
        ratio = ta / tb
        rows.append((what, f"{ta:.1f}", f"{tb:.1f}", f"{ratio:.2f}", goal_text(goal),
                     verdict(ratio, goal)))
    counter_rows = []
    for counter, name, what, goal in COUNTERS:
        if name in medians and counter in medians[name]:
            value = medians[name][counter]
            counter_rows.append((what, f"{value:g}", goal_text(goal),
                                 verdict(value, goal) if goal is not None else ""))

    host = (f"{machine()}; load {context.get('load_avg', '?')}; "
            f"{context.get('date', '')}; library build {context.get('library_build_type', '?')}")
    print(f"machine: {host}")
    width = max(len(r[0]) for r in rows) if rows else 10
    print(f"\n{'comparison':<{width}}  {'ns':>9} {'alt. ns':>9} {'ratio':>6}  goal")
    for r in rows:
        print(f"{r[0]:<{width}}  {r[1]:>9} {r[2]:>9} {r[3]:>6}  {r[4]} {r[5]}")
    if counter_rows:
        width = max(len(r[0]) for r in counter_rows)
        print(f"\n{'counter':<{width}}  {'value':>9}  goal")
        for r in counter_rows:
            print(f"{r[0]:<{width}}  {r[1]:>9}  {r[2]} {r[3]}")
    for e in errors:
        print(f"ERROR {e}", file=sys.stderr)

    if markdown:
        with open(markdown, "w") as f:
            f.write(f"Machine: {host}\n\n")
            f.write("| comparison | ns | alternative ns | ratio | goal | |\n|---|---:|---:|---:|---|---|\n")
            for r in rows:
                f.write("| " + " | ".join(r) + " |\n")
            f.write("\n| counter | value | goal | |\n|---|---:|---|---|\n")
            for r in counter_rows:
                f.write("| " + " | ".join(r) + " |\n")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

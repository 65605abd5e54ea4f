#!/usr/bin/env python3
"""Checks that every window's entry procedure is reached by the program.

An entry is a free function whose name starts with `Prende`, declared or
defined at namespace scope (column 0) in a header under the source tree.
Each entry must be named from a file of the tree other than the ones that
declare or define it (a call, or the address handed to a hook); a mention
in a comment or a string does not count, and the tests are no part of the
tree. The entries the host itself opens and the short list below are let
through, each for its reason; an entry of that list that is now reached,
or that no longer exists, is an offence too, so the list only shrinks.
Usage:
    check-reach.py [SRC_DIR] [--list FILE]
--list replaces the list below by the lines "name: reason" of FILE (the
check's own test gives its trees their lists).
Exit status 0 when every entry is reached, 1 otherwise (each offence printed).
"""
import os
import re
import sys

# The entries the host opens itself: the main window, started by the module's
# start-up routine with the host's argument.
HOST = {
    "PrendePpal": "the main window, opened by the start-up routine with the host's argument",
}

# Entries no window of the module reaches, each with the reason.
NOT_REACHED_YET = {
    # Callers this module does not open.
    "PrendeFrmComprobantesEstadoSuma":
        "its caller, the VAT-book form's \"&Totales\", is hidden when the form opens on one voucher, the only way "
        "the module opens it",
}

DECL = re.compile(
    r"^(?:(?:static|inline|extern|constexpr|\[\[nodiscard\]\])\s+)*"
    r"[A-Za-z_][\w:<>,]*(?:\s*[*&])?(?:\s+[A-Za-z_][\w:<>,]*(?:\s*[*&])?)*\s*[*&]?\s*"
    r"(Prende\w*)\s*\(",
    re.M,
)
NOT_TYPES = {"return", "else", "case", "throw", "co_return", "delete", "new"}
WORD = re.compile(r"\bPrende\w*\b")
COMMENT_OR_STRING = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S,
)


def blank(match):
    """A comment or a literal replaced by blanks, its line breaks kept."""
    return re.sub(r"[^\n]", " ", match.group(0))


def code_of(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    return COMMENT_OR_STRING.sub(blank, text)


def declared_names(code):
    """The Prende names declared or defined at column 0, with their lines."""
    names = {}
    for m in DECL.finditer(code):
        first = m.group(0).split()[0]
        if first in NOT_TYPES:
            continue
        line = code.count("\n", 0, m.start(1)) + 1
        names.setdefault(m.group(1), []).append((m.start(1), line))
    return names


FUNCTION_HEAD = re.compile(r"^[A-Za-z_][^;{}()]*?([\w:~]+)\s*\(", re.M)


def enclosing(code, offset):
    """The name of the column-0 function whose body holds offset, if any."""
    last = None
    for m in FUNCTION_HEAD.finditer(code, 0, offset):
        head = m.group(0).split()[0]
        if head in NOT_TYPES or head in ("namespace", "class", "struct", "enum", "using", "template"):
            continue
        last = m.group(1)
    return last


def main():
    args = sys.argv[1:]
    listed = NOT_REACHED_YET
    if "--list" in args:
        i = args.index("--list")
        listed = {}
        for line in open(args[i + 1], encoding="utf-8"):
            name, _, reason = line.partition(":")
            if name.strip():
                listed[name.strip()] = reason.strip()
        del args[i:i + 2]
    src = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.abspath(src)
    codes = {}
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                path = os.path.join(root, f)
                codes[os.path.relpath(path, src)] = code_of(path)

    entries = {}   # name -> files that declare or define it
    declared_at = {}  # (file, offset) of each declaration or definition
    for rel, code in codes.items():
        for name, places in declared_names(code).items():
            if rel.endswith(".h"):
                entries.setdefault(name, set())
            for offset, _ in places:
                declared_at[(rel, offset)] = True
    for rel, code in codes.items():
        for name in declared_names(code):
            if name in entries:
                entries[name].add(rel)

    def named_outside(name, own):
        return any(rel not in own and re.search(r"\b%s\b" % re.escape(name), code) for rel, code in codes.items())

    reached = set()
    inside = {}  # name -> (file, enclosing function) of each call from its own files
    for rel, code in codes.items():
        for m in WORD.finditer(code):
            name = m.group(0)
            if name not in entries or (rel, m.start()) in declared_at:
                continue
            if rel in entries[name]:
                inside.setdefault(name, []).append((rel, enclosing(code, m.start())))
            else:
                reached.add(name)
    # A call from its own files counts when it lies in a free function that
    # is named outside them (a hook installed at start), or when the file
    # defines another entry that is reached (that window opens this one).
    changed = True
    while changed:
        changed = False
        for name, calls in inside.items():
            if name in reached:
                continue
            for rel, function in calls:
                by_hook = function and "::" not in function and function not in entries and named_outside(function, entries[name])
                by_window = any(other != name and other in reached and rel in files for other, files in entries.items()
                                if rel.endswith(".cpp"))
                if by_hook or by_window:
                    reached.add(name)
                    changed = True
                    break

    offences = []
    for name in sorted(entries):
        if name in HOST or name in listed or name in reached:
            continue
        where = sorted(entries[name])
        offences.append("%s: %s is reached by no caller outside its own files" % (where[0], name))
    for name in sorted(listed):
        if name not in entries:
            offences.append("check-reach.py: %s is listed as not reached, but no such entry exists" % name)
        elif name in reached:
            offences.append("check-reach.py: %s is listed as not reached, but it has a caller now" % name)
    for o in offences:
        print(o)
    if offences:
        print("%d entr%s not reached" % (len(offences), "y" if len(offences) == 1 else "ies"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

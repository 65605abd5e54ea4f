#!/usr/bin/env python3
"""Chooses the sources that a unity build must compile on their own.

A unity build compiles several sources of one target as one translation
unit, so what a source keeps to itself (its anonymous namespace, its file
static functions and variables, its namespace-scope constants, its macros)
becomes visible to the sources after it. A name of that kind that another
source of the same target mentions at all could clash with it or, worse,
quietly win an overload there: such a source is compiled alone, and so is
one whose own name a project header declares at namespace scope (another
source of the batch may include that header). So is every source that
defines a macro, or a program's main (in a library it must stay an archive
member of its own).

    unity-skip.py TARGETS SKIP          writes the list
    unity-skip.py --check TARGETS SKIP  fails when the list no longer covers the sources
    unity-skip.py --self-test

TARGETS has one line per target, "target<TAB>source dir<TAB>src;src;...";
SKIP gets the absolute paths of the sources to compile alone, one per line. The names are found the way this project's code is formatted:
declarations at namespace scope start at column 0.
"""
import os
import re
import sys

DECL = re.compile(
    r'^(?:template\s*<.*>\s*)?(?:(?:static|inline|constexpr|const|extern|thread_local|\[\[\w+\]\])\s+)*'
    r'(?:(?:class|struct|enum(?:\s+class)?|union)\s+(?P<cls>\w+)|using\s+(?P<using>\w+)\s*=|'
    r'[\w:<>,\*&\s]*?[\s\*&](?P<name>~?\w+)\s*(?:\(|=|\{|\[|;))')
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROJECT_HEADERS = (os.path.join(ROOT, 'src'), os.path.join(ROOT, 'tests'))
TOKEN = re.compile(r'\b[A-Za-z_]\w*\b')
NOT_A_DECL = re.compile(r'^(TEST|TEST_F|TEST_P|INSTANTIATE|TYPED_TEST|namespace|return|using namespace|Q_)')


def strip(src):
    """The source without comments and with empty string and character literals."""
    src = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), src, flags=re.S)
    src = re.sub(r'//[^\n]*', '', src)
    src = re.sub(r'R"(\w*)\((.*?)\)\1"', lambda m: '""' + '\n' * m.group(0).count('\n'), src, flags=re.S)
    src = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', src)
    src = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", src)
    return src


def own_names(path, every=False):
    """(names the source keeps to itself, whether it defines a macro, every
    identifier it mentions). With `every`, the names it declares at namespace
    scope, whatever their linkage (for a header)."""
    with open(path, encoding='utf-8', errors='replace') as f:
        src = strip(f.read())
    names = set()
    macro = False
    # The blocks open at the start of each line: 'n' a named namespace, 'a'
    # an anonymous one, 'o' anything else (a class, a function, an
    # initialiser).
    blocks = []
    for line in src.split('\n'):
        at_namespace_scope = all(b in 'na' for b in blocks)
        anonymous = 'a' in blocks
        if re.match(r'^\s*#\s*define\s', line) or re.match(r'^int\s+main\s*\(', line):
            # A macro reaches the sources after it; a program's main in a
            # library must stay an archive member of its own, linked only
            # into the programs that have no main.
            macro = True
        elif at_namespace_scope and line and line[0] not in ' \t}#' and not NOT_A_DECL.match(line):
            if every or anonymous or re.match(r'^(static|const|constexpr)\s', line):
                m = DECL.match(line)
                if m:
                    name = m.group('cls') or m.group('using') or m.group('name')
                    if name and name != 'operator':
                        names.add(name)
        for i, c in enumerate(line):
            if c == '{':
                before = line[:i]
                m = re.search(r'\bnamespace\s*([\w:]*)\s*$', before)
                blocks.append('o' if not m else ('n' if m.group(1) else 'a'))
            elif c == '}' and blocks:
                blocks.pop()
    return names, macro, set(TOKEN.findall(src))


def generated(path):
    """Whether the build writes the source (Qt's resources and meta-object
    code): it is compiled on its own anyway, and it may not exist yet when
    cmake runs."""
    parts = os.path.normpath(path).split(os.sep)
    return any(p == '.rcc' or p.endswith('_autogen') for p in parts[:-1])


def header_names(roots):
    """The names the project's headers under `roots` declare at namespace scope."""
    names = set()
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if name.endswith('.h'):
                    names |= own_names(os.path.join(folder, name), every=True)[0]
    return names


def to_skip(listing, roots=()):
    """The sources of the targets listed in the file `listing` to compile
    alone. A name of a source's own that a header under `roots` declares too
    could meet that declaration in a batch whose other sources include the
    header: that source is compiled alone as well."""
    skip = set()
    cache = {}
    declared = header_names(roots)
    with open(listing, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split('\t')
            if len(parts) != 3:
                continue
            _, folder, sources = parts
            files = []
            for s in sources.split(';'):
                if not s.endswith(('.cpp', '.cc', '.cxx')):
                    continue
                p = s if os.path.isabs(s) else os.path.join(folder, s)
                if generated(p):
                    continue
                if os.path.isfile(p):
                    files.append(os.path.normpath(p))
            for p in files:
                if p not in cache:
                    cache[p] = own_names(p)
            for p in files:
                names, macro, _ = cache[p]
                if macro or names & declared or any(names & cache[o][2] for o in files if o != p):
                    skip.add(p)
    return skip


def self_test():
    """Each kind of name a source keeps to itself sends it out of the batch."""
    import tempfile
    cases = {
        'anonymous function': ('namespace {\nQString Texto(int n)\n{\n    return {};\n}\n} // namespace\n', 'Texto'),
        'anonymous constant': ('namespace {\nconstexpr int kLimite = 3;\n}\n', 'kLimite'),
        'anonymous class': ('namespace {\nclass F : public ::testing::Test {};\n}\n', 'F'),
        'file static': ('static bool Listo(int a) { return a; }\n', 'Listo'),
        'namespace constant': ('namespace trv {\nconst QString kCRLF = "x";\n}\n', 'kCRLF'),
        'macro': ('#define DOBLE(x) (2 * (x))\n', None),
        'main': ('int main(int argc, char** argv)\n{\n    return 0;\n}\n', None),
    }
    failed = []
    with tempfile.TemporaryDirectory() as d:
        for what, (text, name) in cases.items():
            a = os.path.join(d, 'a.cpp')
            b = os.path.join(d, 'b.cpp')
            with open(a, 'w') as f:
                f.write(text)
            with open(b, 'w') as f:
                f.write('void Usa() { %s; }\n' % (name or 'Otro'))
            listing = os.path.join(d, 'targets.txt')
            with open(listing, 'w') as f:
                f.write('t\t%s\ta.cpp;b.cpp;a.h\n' % d)
            if to_skip(listing) != {a}:
                failed.append(what)
            # Nobody else mentions the name: the source stays in the batch.
            if name:
                with open(b, 'w') as f:
                    f.write('void Usa() { Otro; }\n')
                if to_skip(listing):
                    failed.append(what + ' (not mentioned elsewhere)')
        # A source the build writes is never listed, whatever it holds.
        rcc = os.path.join(d, '.rcc')
        os.mkdir(rcc)
        with open(os.path.join(rcc, 'qrc_datos.cpp'), 'w') as f:
            f.write('#define QT_RCC_MANGLE_NAMESPACE(name) name\n')
        with open(listing, 'w') as f:
            f.write('t\t%s\t.rcc/qrc_datos.cpp;b.cpp\n' % d)
        if to_skip(listing):
            failed.append('a source the build writes')
        with open(listing, 'w') as f:
            f.write('t\t%s\ta.cpp;b.cpp;a.h\n' % d)
        # A header of the project declares the name: another source of the
        # batch may include it.
        a = os.path.join(d, 'a.cpp')
        with open(a, 'w') as f:
            f.write('namespace trv {\nnamespace {\nstruct Rango {\n    int desde;\n};\n} // namespace\n}\n')
        with open(os.path.join(d, 'b.cpp'), 'w') as f:
            f.write('void Usa() {}\n')
        headers = os.path.join(d, 'inc')
        os.mkdir(headers)
        with open(os.path.join(headers, 'Tipos.h'), 'w') as f:
            f.write('namespace trv {\nstruct Rango {\n    int desde, hasta;\n};\nclass Otra {\n    int Miembro(int);\n};\n}\n')
        if to_skip(listing, (headers,)) != {a}:
            failed.append('a name a header declares')
        with open(a, 'w') as f:
            f.write('namespace {\nint Miembro(int x) { return x; }\n}\n')
        if to_skip(listing, (headers,)):
            failed.append('a member of a header\'s class taken for a namespace name')
    for what in failed:
        print('not caught: ' + what)
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    if len(sys.argv) == 4 and sys.argv[1] == '--check':
        # The skip list a configure wrote still covers the sources as they
        # are now: a source that needs to be compiled alone and is not.
        with open(sys.argv[3], encoding='utf-8') as f:
            configured = {line.strip() for line in f if line.strip()}
        missing = sorted(to_skip(sys.argv[2], PROJECT_HEADERS) - configured)
        for p in missing:
            print('to be compiled alone since the last configure: ' + p)
        if missing:
            print('run cmake again (or touch CMakeLists.txt) so the unity build leaves them out of its batches')
        return 1 if missing else 0
    with open(sys.argv[2], 'w', encoding='utf-8') as out:
        for p in sorted(to_skip(sys.argv[1], PROJECT_HEADERS)):
            out.write(p + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that each target's .cpp files stay safe to compile as large units.

A target's files are compiled a few at a time as one unit (batches in name
order), so what one file declares at namespace scope is seen by the files
after it, and a file added anywhere moves the batch boundaries. This reports:

- a using-directive at namespace scope (it changes lookup in later files);
- a file-local name (in an anonymous namespace, `static` at namespace scope,
  a namespace-scope const variable, or a type defined in a .cpp) that two
  files of one target both define;
- a macro a .cpp defines and does not #undef before its end.

Usage: check_units.py [root] (default: the repository holding this script).
Exits 1 when anything is reported.
"""
import os
import re
import sys
from collections import defaultdict

# Where the targets' sources are. Each folder holding .cpp files is one target
# (the CMakeLists glob a folder's files), except as listed here.
TREES = ("src", "tests", "bench")
# Folders whose .cpp files build into one target together.
MERGED = {"bench/ui": "bench/ui+files", "bench/files": "bench/ui+files"}
# Folders whose .cpp files are each a program of their own.
SEPARATE = ("tests/files/fuzz", "tests/engine/fuzz")


# ---------------------------------------------------------------- scanning

class Tok:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind = kind  # "id", "num", "str", "punct"
        self.text = text
        self.line = line

    def __repr__(self):
        return f"{self.text}@{self.line}"


IDENT = re.compile(r"[A-Za-z_]\w*")
NUMBER = re.compile(r"\.?\d(?:[eEpP][+-]|['\w.])*")
RAW_START = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s"]{0,16})\(')
PUNCT2 = ("::", "->", "##")


def scan(text):
    """Tokens of a file with comments, strings and preprocessor lines taken
    out, and the file's #define and #undef lines as (line, kind, name)."""
    toks = []
    directives = []
    i, n, line = 0, len(text), 1
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and i + 1 < n and text[i + 1] == "\n":
            i += 2
            line += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        if c == "#" and at_line_start:
            i, line = preprocessor_line(text, i, line, directives)
            continue
        at_line_start = False
        m = RAW_START.match(text, i)
        if m:
            close = ")" + m.group(1) + '"'
            end = text.find(close, m.end())
            end = n if end < 0 else end + len(close)
            toks.append(Tok("str", '""', line))
            line += text.count("\n", i, end)
            i = end
            continue
        if c in "\"'":
            # A prefix (u8, L) reads as a name before the literal.
            quote = c
            j = i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            toks.append(Tok("str", '""', line))
            i = j + 1
            continue
        if c.isalpha() or c == "_":
            m = IDENT.match(text, i)
            toks.append(Tok("id", m.group(0), line))
            i = m.end()
            continue
        if c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            m = NUMBER.match(text, i)
            toks.append(Tok("num", m.group(0), line))
            i = m.end()
            continue
        two = text[i:i + 2]
        if two in PUNCT2:
            toks.append(Tok("punct", two, line))
            i += 2
            continue
        toks.append(Tok("punct", c, line))
        i += 1
    return toks, directives


def preprocessor_line(text, i, line, directives):
    """Skips one preprocessor line (with its continuations and comments) from
    the '#' at i; records #define and #undef."""
    n = len(text)
    start_line = line
    parts = []
    while i < n and text[i] != "\n":
        if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
            i += 2
            line += 1
            parts.append(" ")
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            parts.append(" ")
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            break
        if text[i] in "\"'":
            j = i + 1
            while j < n and text[j] != text[i] and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            parts.append(text[i:j + 1])
            i = j + 1
            continue
        parts.append(text[i])
        i += 1
    m = re.match(r"#\s*(define|undef)\s+([A-Za-z_]\w*)", "".join(parts))
    if m:
        directives.append((start_line, m.group(1), m.group(2)))
    return i, line


# ---------------------------------------------------------------- parsing

CLASS_KEYS = {"class", "struct", "union", "enum"}
SKIP_HEADS = {"static_assert", "friend", "extern", "template", "export"}
OPEN = {"(": ")", "[": "]", "{": "}"}


class Group:
    """A bracketed run of tokens, kept as one item of a declaration."""
    __slots__ = ("open", "toks", "line")

    def __init__(self, open_, toks, line):
        self.open = open_
        self.toks = toks
        self.line = line

    @property
    def text(self):
        return self.open


def match_close(toks, i):
    """Index just past the bracket that closes the one at i."""
    depth = 0
    while i < len(toks):
        t = toks[i].text
        if t in OPEN:
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def match_angle(toks, i):
    """Index just past the '>' closing the template parameter list at i."""
    depth = 0
    while i < len(toks):
        t = toks[i].text
        if t in OPEN:
            i = match_close(toks, i)
            continue
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif t in (";", "{", "}"):
            return i
        i += 1
    return i


def is_macro_name(name):
    return bool(re.fullmatch(r"[A-Z][A-Z0-9_]*", name)) and len(name) > 1


class FileFacts:
    def __init__(self, path):
        self.path = path
        self.directives = []  # (line) of using-directives at namespace scope
        self.local = {}  # name -> (line, what)


class Parser:
    def __init__(self, toks, facts):
        self.t = toks
        self.f = facts

    def run(self):
        self.body(0, anon=False)

    def body(self, i, anon):
        """Parses declarations at namespace scope from i to the closing '}'
        (or the end); returns the index just past it."""
        t = self.t
        head = []
        while i < len(t):
            tok = t[i]
            x = tok.text
            if x == "}":
                return i + 1
            if x == ";":
                self.declared(head, anon)
                head = []
                i += 1
                continue
            plain = [h for h in head if not (isinstance(h, Group) and h.open == "[[")]
            if x == "namespace" and (not plain or [h.text for h in plain] == ["inline"]):
                i = self.namespace(i + 1, anon)
                head = []
                continue
            if x == "using" and not plain and i + 1 < len(t) and t[i + 1].text == "namespace":
                self.f.directives.append(tok.line)
                while i < len(t) and t[i].text != ";":
                    i += 1
                i += 1
                continue
            if (x == "extern" and not plain and i + 2 < len(t) and t[i + 1].kind == "str"
                    and t[i + 2].text == "{"):
                i = self.body(i + 3, anon)
                continue
            if x == "template" and i + 1 < len(t) and t[i + 1].text == "<":
                end = match_angle(t, i + 1)
                head.append(Group("template", t[i + 1:end], tok.line))
                i = end
                continue
            if x == "[" and i + 1 < len(t) and t[i + 1].text == "[":
                end = match_close(t, i)
                head.append(Group("[[", t[i:end], tok.line))
                i = end
                continue
            if x in ("__attribute__", "alignas", "__declspec") and i + 1 < len(t) and t[i + 1].text == "(":
                end = match_close(t, i + 1)
                head.append(Group("[[", t[i:end], tok.line))
                i = end
                continue
            if x in ("(", "["):
                end = match_close(t, i)
                head.append(Group(x, t[i + 1:end - 1], tok.line))
                i = end
                # A macro used as a statement without a semicolon.
                if (x == "(" and len(plain) == 1 and isinstance(plain[0], Tok) and is_macro_name(plain[0].text)
                        and i < len(t) and t[i].text not in ("{", ";", "->", "const", "noexcept")):
                    head = []
                continue
            if x == "{":
                end = match_close(t, i)
                kind = self.brace_kind(head)
                head.append(Group("{", t[i + 1:end - 1], tok.line))
                i = end
                if kind == "function":
                    self.declared(head, anon)
                    head = []
                continue
            head.append(tok)
            i += 1
        if head:
            self.declared(head, anon)
        return i

    def namespace(self, i, anon):
        """From just past 'namespace': a namespace body, or an alias."""
        t = self.t
        names = []
        while i < len(t) and t[i].text not in ("{", "=", ";"):
            if t[i].kind == "id" and t[i].text != "inline":
                names.append(t[i])
            i += 1
        if i < len(t) and t[i].text == "{":
            return self.body(i + 1, anon or not names)
        if i < len(t) and t[i].text == "=" and anon and names:
            # The same alias of the same namespace may be declared again.
            start = i + 1
            while i < len(t) and t[i].text != ";":
                i += 1
            target = "".join(x.text for x in t[start:i])
            self.local(names[-1], "namespace alias", target)
        while i < len(t) and t[i].text != ";":
            i += 1
        return i + 1

    @staticmethod
    def top(head):
        return [h for h in head if not (isinstance(h, Group) and h.open in ("[[", "template"))]

    def brace_kind(self, head):
        h = self.top(head)
        texts = [x.text for x in h]
        if "=" in texts:
            return "initializer"
        if any(isinstance(x, Group) and x.open == "(" for x in h):
            if not any(k in texts for k in CLASS_KEYS) or texts.index("(") < min(
                    texts.index(k) for k in CLASS_KEYS if k in texts):
                return "function"
        if any(k in texts for k in CLASS_KEYS):
            return "class"
        return "initializer"

    def local(self, tok, what, same=None):
        self.f.local.setdefault(tok.text, (tok.line, what, same))

    def declared(self, head, anon):
        h = self.top(head)
        if not h:
            return
        first = h[0].text
        if first in SKIP_HEADS or first == "using" and len(h) > 1 and h[1].text == "namespace":
            return
        if first == "using":
            # An alias (using X = ...); a using-declaration declares nothing new.
            if anon and len(h) > 2 and h[1].kind == "id" and h[2].text == "=":
                self.local(h[1], "alias")
            return
        texts = [x.text for x in h]
        if first == "typedef":
            if anon or "static" in texts:
                names = [x for x in h if isinstance(x, Tok) and x.kind == "id"]
                if names:
                    self.local(names[-1], "alias")
            return
        static = "static" in texts
        # A type defined here, with its unscoped enumerators.
        for k, x in enumerate(h):
            if x.text in CLASS_KEYS and isinstance(x, Tok):
                body = next((g for g in h[k + 1:] if isinstance(g, Group) and g.open == "{"), None)
                parens = [g for g in h[:k] if isinstance(g, Group) and g.open == "("]
                if body is None or parens:
                    break
                j = k + 1
                scoped = x.text == "enum" and j < len(h) and h[j].text in ("class", "struct")
                if scoped:
                    j += 1
                while j < len(h) and (isinstance(h[j], Group) and h[j].open == "[[" or h[j].text in ("alignas",)):
                    j += 1
                name = h[j] if j < len(h) and isinstance(h[j], Tok) and h[j].kind == "id" else None
                if name is not None and not (j + 1 < len(h) and h[j + 1].text == "::"):
                    self.local(name, "enum" if x.text == "enum" else "type")
                if x.text == "enum" and not scoped:
                    self.enumerators(body)
                after = h[h.index(body) + 1:]
                if (anon or static) and after:
                    self.variable(after, "variable")
                return
        # A function, or a variable.
        paren = next((k for k, x in enumerate(h) if isinstance(x, Group) and x.open == "("), None)
        eq = texts.index("=") if "=" in texts else None
        if paren is not None and (eq is None or paren < eq):
            if not (anon or static):
                return
            k = paren - 1
            if k >= 1 and h[k - 1].text == "operator":
                return
            if k >= 0 and isinstance(h[k], Tok) and h[k].kind == "id":
                if k >= 1 and h[k - 1].text in ("::", "~", "operator"):
                    return
                if is_macro_name(h[k].text) and k == 0:
                    return
                self.local(h[k], "function")
            return
        internal = anon or static or (("const" in texts or "constexpr" in texts)
                                      and "inline" not in texts and "extern" not in texts)
        if internal:
            self.variable(h, "variable")

    def variable(self, h, what):
        """The names a declaration's declarators introduce (before any
        initializer; several when separated by commas at the top)."""
        parts, cur, angle = [], [], 0
        for x in h:
            if isinstance(x, Tok) and x.text == "<":
                angle += 1
            elif isinstance(x, Tok) and x.text == ">":
                angle = max(0, angle - 1)
            if isinstance(x, Tok) and x.text == "," and angle == 0:
                parts.append(cur)
                cur = []
                continue
            cur.append(x)
        parts.append(cur)
        for part in parts:
            name = None
            for k, x in enumerate(part):
                if x.text == "=" or isinstance(x, Group) and x.open in ("{", "[", "("):
                    break
                if isinstance(x, Tok) and x.kind == "id" and x.text not in KEYWORDS:
                    qualified = (k + 1 < len(part) and part[k + 1].text == "::"
                                 or k >= 1 and part[k - 1].text == "::")
                    name = None if qualified else x
                elif x.text == "::":
                    name = None
            if name is not None and not (is_macro_name(name.text) and len(part) == 1):
                self.local(name, what)

    def enumerators(self, body):
        expect = True
        depth = 0
        for x in body.toks:
            if x.text in OPEN:
                depth += 1
            elif x.text in (")", "]", "}"):
                depth -= 1
            elif depth == 0 and x.text == ",":
                expect = True
            elif depth == 0 and expect and x.kind == "id":
                self.local(x, "enumerator")
                expect = False


KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "volatile", "mutable", "thread_local",
    "unsigned", "signed", "short", "long", "int", "char", "bool", "float", "double", "void", "auto",
    "typename", "struct", "class", "enum", "union", "extern", "register",
}


# ---------------------------------------------------------------- targets

def targets(root):
    found = defaultdict(list)
    for tree in TREES:
        for folder, dirs, files in os.walk(os.path.join(root, tree)):
            dirs.sort()
            rel = os.path.relpath(folder, root)
            if rel in SEPARATE or any(rel.startswith(s + os.sep) for s in SEPARATE):
                continue
            cpps = sorted(f for f in files if f.endswith(".cpp"))
            for f in cpps:
                found[MERGED.get(rel, rel)].append(os.path.join(rel, f))
    return found


def check(root):
    problems = []
    for target, files in sorted(targets(root).items()):
        owners = defaultdict(list)  # name -> [(file, line, what)]
        for rel in files:
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            toks, directives = scan(text)
            facts = FileFacts(rel)
            Parser(toks, facts).run()
            for line in facts.directives:
                problems.append(f"{rel}:{line}: using-directive at namespace scope: it reaches the later "
                                f"files of a large unit; qualify the names or move it into a function")
            for name, (line, what, same) in facts.local.items():
                owners[name].append((rel, line, what, same))
            last_define, last_undef = {}, {}
            for line, kind, name in directives:
                (last_define if kind == "define" else last_undef)[name] = line
            for name, line in sorted(last_define.items(), key=lambda kv: kv[1]):
                if last_undef.get(name, 0) < line:
                    problems.append(f"{rel}:{line}: macro {name} outlives its file: #undef it at the end")
        for name, where in sorted(owners.items()):
            if len(where) < 2:
                continue
            first = where[0]
            if first[3] is not None and all(w[3] == first[3] for w in where):
                continue
            for rel, line, what, _ in where[1:]:
                problems.append(f"{rel}:{line}: file-local {what} '{name}' is also defined in "
                                f"{first[0]}:{first[1]} (target {target}): give it a name of its own "
                                f"or share it through a header")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"check_units: {len(problems)} problem(s) in files compiled as large units", file=sys.stderr)
        return 1
    count = sum(len(files) for files in targets(root).values())
    print(f"check_units: {count} files, nothing shared across a large unit")
    return 0


if __name__ == "__main__":
    sys.exit(main())

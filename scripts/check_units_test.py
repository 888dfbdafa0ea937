#!/usr/bin/env python3
"""Cases for check_units.py: each lays out a small tree of sources and says
what the check must report (file, and a word of the message) or that it
must report nothing."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_units  # noqa: E402

DIRECTIVE = "using-directive"

# (what, {path: text}, [(path, word in the message)]); paths under src/.
CASES = [
    ("a directive at file scope", {"a/x.cpp": "using namespace std;\nint f();\n"},
     [("src/a/x.cpp:1", DIRECTIVE)]),
    ("a directive in a named or an anonymous namespace, or a linkage block",
     {"a/x.cpp": "namespace p::q {\nusing namespace std;\n}\n", "a/y.cpp": "namespace {\n using namespace std;\n}\n",
      "a/z.cpp": 'extern "C" {\nusing namespace std;\n}\n'},
     [("src/a/x.cpp:2", DIRECTIVE), ("src/a/y.cpp:2", DIRECTIVE), ("src/a/z.cpp:2", DIRECTIVE)]),
    ("a directive in a function or a lambda", {"a/x.cpp": "void f() { using namespace std; }\n"
                                                       "auto g = [] { using namespace std; };\n"
                                                       'extern "C" { void h() { using namespace std; } }\n'},
     []),
    # Each line would show a directive, or hide the real ones (g, h), to a
    # reader that took comments, strings or numbers apart wrongly.
    ("comments, strings, raw strings, characters and numbers",
     {"a/x.cpp": "// ; using namespace a;\n"
                 "/* ; using namespace b; */\n"
                 'const char* s = "; using namespace c;";\n'
                 'const char* t = "\\"; using namespace d;";\n'
                 'const char* r = R"x("; using namespace e; ")x";\n'
                 "char q = '\"'; char p = '\\''; const char* u = u8\"; using namespace f;\";\n"
                 "int n = 1'000;\n"
                 "using namespace g;\n"
                 'const char* w = R"(\n"\n)";\n'
                 "using namespace h;\n"},
     [("src/a/x.cpp:8", DIRECTIVE), ("src/a/x.cpp:12", DIRECTIVE)]),
    ("the same anonymous helper in two files of a folder",
     {"a/x.cpp": "namespace n {\nnamespace {\nint Fit(int v) { return v; }\n}\n}\n",
      "a/y.cpp": "namespace {\nbool Fit(double);\nbool Fit(double v) { return v > 0; }\n}\n"},
     [("src/a/y.cpp:2", "'Fit'")]),
    ("static functions and variables, const variables, types and aliases",
     {"a/x.cpp": "static int Count() { return 1; }\nstatic int seen = 0;\nconst double kPi = 3.14;\n"
                 "namespace n { struct Row { int a; }; }\nnamespace { using Lines = int; enum { kOne, kTwo }; }\n",
      "a/y.cpp": "namespace m {\nstatic int Count(int k) { return k; }\nint seen;\nconstexpr double kPi = 3;\n"
                 "class Row;\nclass Row final : public Base {};\n}\n"
                 "namespace { using Lines = long; }\nenum Kind { kTwo };\n"},
     [("src/a/y.cpp:2", "'Count'"), ("src/a/y.cpp:4", "'kPi'"), ("src/a/y.cpp:6", "'Row'"),
      ("src/a/y.cpp:8", "'Lines'"), ("src/a/y.cpp:9", "'kTwo'")]),
    ("what is not file-local, or is local to a function or a class",
     {"a/x.cpp": "int Shared();\nint Shared() { return 1; }\nvoid Form::Fit() {}\n"
                 "void f() { static int calls = 0; struct Local {}; }\n"
                 "class Box { static int Count(); };\nint Box::count = 0;\n"
                 "namespace { namespace fs = std::filesystem; }\nTEST(Suite, Name) {}\n",
      "a/y.cpp": "int Shared(int);\nvoid Form::Fit(int) {}\nvoid g() { static int calls = 1; struct Local {}; }\n"
                 "class Other { static int Count(); };\nconst int Box::count2 = 0;\n"
                 "namespace { namespace fs = std::filesystem; }\nTEST(Suite, Other) {}\n"
                 "extern const int kShared;\n"},
     []),
    ("the same name in two folders", {"a/x.cpp": "namespace { int Fit(); }\n", "b/x.cpp": "namespace { int Fit(); }\n"},
     []),
    ("a macro that outlives its file",
     {"a/x.cpp": "#define TWICE(x) \\\n  ((x) * 2)\n#define ONCE 1\nint a = TWICE(ONCE);\n#undef ONCE\n",
      "a/y.cpp": "#define KEPT \"/*\"\n#undef KEPT\n// #define COMMENTED 1\nconst char* s = R\"(\n#define RAW 1\n)\";\n"
                 "/* */ #define LATE 1\n"},
     [("src/a/x.cpp:1", "TWICE"), ("src/a/y.cpp:7", "LATE")]),
]


class CheckUnitsTest(unittest.TestCase):
    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    full = os.path.join(root, "src", path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as fh:
                        fh.write(text)
                problems = check_units.check(root)
                found = [(p.split(": ")[0], p) for p in problems]
                self.assertEqual(len(found), len(expected), "\n".join(problems))
                for (where, word), (at, problem) in zip(sorted(expected), sorted(found)):
                    self.assertEqual(at, where, problem)
                    self.assertIn(word, problem)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The layer check on small trees: each case is one file added to a tree that
keeps to the layers, and what the check must say about it."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

# Headers every case may include.
BASE_TREE = {
    "machine/machine.h": "",
    "charset/cp1252.h": '#include "machine/text.h"\n',
    "charset/qt_charset.h": "#include <QString>\n",
    "encoders/unary_encoding.h": '#include "machine/machine.h"\n',
    "files/module1.h": "#include <QString>\n",
    "window/zam.h": '#include "files/module1.h"\n#include <QMainWindow>\n',
    "frontend_rules/run_controls.h": '#include "machine/machine.h"\n',
    "web/web_zam.h": '#include "frontend_rules/run_controls.h"\n',
}

CASES = [
    {"name": "the window on everything below it", "path": "window/zam.cpp",
     "text": '#include "window/zam.h"\n#include "encoders/unary_encoding.h"\n'
             '#include "charset/qt_charset.h"\n#include "machine/machine.h"\n',
     "expected": []},
    {"name": "the files reaching up into the window", "path": "files/qt_printer.cpp",
     "text": '#include "files/module1.h"\n#include "window/zam.h"\n',
     "expected": ["src/files/qt_printer.cpp:2: files may not include window/zam.h (window)"]},
    {"name": "a relative include reaching up", "path": "encoders/binary.cpp",
     "text": '#include <vector>\n\n#include "../files/module1.h"\n',
     "expected": ["src/encoders/binary.cpp:3: encoders may not include ../files/module1.h (files)"]},
    {"name": "a header that does not exist yet", "path": "machine/run.h",
     "text": '#include "encoders/planned.h"\n',
     "expected": ["src/machine/run.h:1: machine may not include encoders/planned.h (encoders)"]},
    {"name": "Qt in the machine", "path": "machine/tape.h",
     "text": "#include <string>\n#include <QByteArray>\n",
     "expected": ["src/machine/tape.h:2: machine is Qt-free but includes <QByteArray>"]},
    {"name": "Qt by module path in the command-line program", "path": "zamrun/main.cpp",
     "text": '#include "charset/cp1252.h"\n  #  include <QtCore/qstring.h>\n',
     "expected": ["src/zamrun/main.cpp:2: zamrun is Qt-free but includes <QtCore/qstring.h>"]},
    {"name": "the command-line program on the QString edge", "path": "zamrun/main.cpp",
     "text": '#include "charset/qt_charset.h"\n',
     "expected": ["src/zamrun/main.cpp:1: zamrun may not include charset/qt_charset.h (charset_qt)"]},
    {"name": "the Qt-free character set on its QString edge", "path": "charset/cp1252.cpp",
     "text": '#include "charset/qt_charset.h"\n',
     "expected": ["src/charset/cp1252.cpp:1: charset may not include charset/qt_charset.h (charset_qt)"]},
    {"name": "the shared rules under both front ends", "path": "window/run_controls.cpp",
     "text": '#include "window/zam.h"\n#include "frontend_rules/run_controls.h"\n',
     "expected": []},
    {"name": "Qt in the shared rules", "path": "frontend_rules/typing_room.cpp",
     "text": '#include "machine/machine.h"\n#include <QString>\n',
     "expected": ["src/frontend_rules/typing_room.cpp:2: frontend_rules is Qt-free but includes <QString>"]},
    {"name": "the shared rules reaching up into the files", "path": "frontend_rules/program_file.cpp",
     "text": '#include "files/module1.h"\n',
     "expected": ["src/frontend_rules/program_file.cpp:1: frontend_rules may not include files/module1.h (files)"]},
    {"name": "the web page on the Qt-free libraries", "path": "web/web_zam.cpp",
     "text": '#include "web/web_zam.h"\n#include "encoders/unary_encoding.h"\n'
             '#include "charset/cp1252.h"\n#include "machine/machine.h"\n',
     "expected": []},
    {"name": "the web page on the QString edge", "path": "web/web_zam.cpp",
     "text": '#include "charset/qt_charset.h"\n',
     "expected": ["src/web/web_zam.cpp:1: web may not include charset/qt_charset.h (charset_qt)"]},
    {"name": "the web page on the files", "path": "web/web_zam.cpp",
     "text": '#include "files/module1.h"\n',
     "expected": ["src/web/web_zam.cpp:1: web may not include files/module1.h (files)"]},
    {"name": "the window on the web page", "path": "window/zam.cpp",
     "text": '#include "web/web_zam.h"\n',
     "expected": ["src/window/zam.cpp:1: window may not include web/web_zam.h (web)"]},
    {"name": "a folder outside the layers", "path": "extras/tool.cpp",
     "text": '#include "machine/machine.h"\n',
     "expected": ["src/extras/tool.cpp:1: its folder has no place in the layers"]},
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for case in CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as root:
                src = pathlib.Path(root) / "src"
                for path, text in {**BASE_TREE, case["path"]: case["text"]}.items():
                    (src / path).parent.mkdir(parents=True, exist_ok=True)
                    (src / path).write_text(text, encoding="utf-8")
                self.assertEqual(check_layers.violations(src), case["expected"])


if __name__ == "__main__":
    unittest.main()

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
    "platform/file_replace.h": "#include <string>\n",
    "charset/cp1252.h": '#include "machine/text.h"\n',
    "charset/qt_charset.h": "#include <QString>\n",
    "encoders/unary_encoding.h": '#include "machine/machine.h"\n',
    "files/module1.h": "#include <QString>\n",
    "window/zam.h": '#include "files/module1.h"\n#include <QMainWindow>\n',
    "zamrun/common/output.h": "",
    "zamrun/run/run_report.h": '#include "machine/machine.h"\n',
    "zamrun/inspect/program_lines.h": '#include "zamrun/common/output.h"\n',
    "zamrun/cases/case_runner.h": '#include "zamrun/run/run_report.h"\n',
    "zamrun/universal/universal_run.h": '#include "zamrun/inspect/program_lines.h"\n',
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
    {"name": "zam-run's main on every room", "path": "zamrun/main.cpp",
     "text": '#include "zamrun/universal/universal_run.h"\n#include "zamrun/cases/case_runner.h"\n'
             '#include "zamrun/inspect/program_lines.h"\n#include "zamrun/run/run_report.h"\n'
             '#include "zamrun/common/output.h"\n#include "charset/cp1252.h"\n',
     "expected": []},
    {"name": "a room on the rooms below it", "path": "zamrun/universal/universal_run.cpp",
     "text": '#include "zamrun/universal/universal_run.h"\n#include "zamrun/inspect/program_lines.h"\n'
             '#include "zamrun/run/run_report.h"\n#include "zamrun/common/output.h"\n'
             '#include "encoders/unary_encoding.h"\n',
     "expected": []},
    {"name": "the common room reaching up into run", "path": "zamrun/common/output.cpp",
     "text": '#include "zamrun/common/output.h"\n#include "zamrun/run/run_report.h"\n',
     "expected": ["src/zamrun/common/output.cpp:2: zamrun/common may not include "
                  "zamrun/run/run_report.h (zamrun/run)"]},
    {"name": "a room reaching sideways", "path": "zamrun/run/run_report.cpp",
     "text": '#include "zamrun/run/run_report.h"\n#include "zamrun/inspect/program_lines.h"\n',
     "expected": ["src/zamrun/run/run_report.cpp:2: zamrun/run may not include "
                  "zamrun/inspect/program_lines.h (zamrun/inspect)"]},
    {"name": "a room reaching up to a header that does not exist yet", "path": "zamrun/run/run_report.cpp",
     "text": '#include "zamrun/universal/planned.h"\n',
     "expected": ["src/zamrun/run/run_report.cpp:1: zamrun/run may not include "
                  "zamrun/universal/planned.h (zamrun/universal)"]},
    {"name": "a room reaching up to main's folder", "path": "zamrun/inspect/check.cpp",
     "text": '#include "zamrun/main.h"\n',
     "expected": ["src/zamrun/inspect/check.cpp:1: zamrun/inspect may not include "
                  "zamrun/main.h (zamrun)"]},
    {"name": "Qt in a room of zam-run", "path": "zamrun/cases/junit_report.cpp",
     "text": "#include <QXmlStreamWriter>\n",
     "expected": ["src/zamrun/cases/junit_report.cpp:1: zamrun/cases is Qt-free but includes "
                  "<QXmlStreamWriter>"]},
    {"name": "a folder of zam-run that is no room", "path": "zamrun/extras/tool.cpp",
     "text": '#include "zamrun/common/output.h"\n',
     "expected": ["src/zamrun/extras/tool.cpp:1: its folder has no place in the layers"]},
    {"name": "the files and the command-line program on the platform", "path": "zamrun/common/out.cpp",
     "text": '#include "platform/file_replace.h"\n',
     "expected": []},
    {"name": "the machine on the platform", "path": "machine/run.cpp",
     "text": '#include "platform/file_replace.h"\n',
     "expected": ["src/machine/run.cpp:1: machine may not include platform/file_replace.h (platform)"]},
    {"name": "the platform on the machine", "path": "platform/file_replace.cpp",
     "text": '#include "machine/text.h"\n',
     "expected": ["src/platform/file_replace.cpp:1: platform may not include machine/text.h (machine)"]},
    {"name": "Qt in the platform", "path": "platform/file_replace.cpp",
     "text": "#include <QFile>\n",
     "expected": ["src/platform/file_replace.cpp:1: platform is Qt-free but includes <QFile>"]},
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

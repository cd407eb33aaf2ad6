#!/usr/bin/env python3
"""Fails when a native module includes one of a higher layer.

Layers, lowest first: core (includes nothing of ours), platform (only core),
the logic and command modules (never the shell), the shell. Only the shell (and
the process entry above it) may include Qt widget or web-engine headers.

    check_layers.py SRC_DIR [--qt-dir DIR ...]   checks a tree
    check_layers.py --self-test                  checks the checker on a small tree

Each --qt-dir is a Qt include folder (QtWidgets, QtWebEngineWidgets, ...) whose
header names are off limits below the shell.
"""
import os
import re
import sys
import tempfile

LAYER = {"core": 0, "platform": 1, "lib": 2, "win_cap": 2, "ocr_prep": 2, "ocr": 2, "longshot": 2, "shell": 3}
TOP = 4  # src/main.cpp: the process entry assembles everything
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def module_of(rel):
    first = rel.split("/", 1)[0]
    return first if "/" in rel else None


def violations(src, forbidden_headers):
    out = []
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".hpp", ".cc")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            mod = module_of(rel)
            if mod is not None and mod not in LAYER:
                out.append(f"{rel}: module '{mod}' has no layer (add it to LAYER)")
                continue
            own = LAYER[mod] if mod else TOP
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    if kind == '"':
                        dep = target.split("/", 1)[0]
                        if "/" not in target or dep not in LAYER:
                            continue
                        if dep == mod:
                            continue
                        if LAYER[dep] > own or mod == "core":
                            out.append(f"{rel}:{n}: {mod or 'main'} includes {target} ({dep} is not below it)")
                    elif own < LAYER["shell"]:
                        base = target.split("/")[-1]
                        top = target.split("/")[0]
                        if top in forbidden_headers["dirs"] or base in forbidden_headers["names"]:
                            out.append(f"{rel}:{n}: {mod} includes <{target}>, a Qt widget or web-engine header")
    return out


def forbidden(qt_dirs):
    names, dirs = set(), set()
    for d in qt_dirs:
        dirs.add(os.path.basename(os.path.normpath(d)))
        if os.path.isdir(d):
            names.update(os.listdir(d))
    return {"names": names, "dirs": dirs}


def self_test():
    files = {
        "core/a.h": '#include "core/b.h"\n#include <vector>\n',
        "core/b.h": '#include "platform/x.h"\n',                 # core reaching up
        "platform/x.h": '#include "core/a.h"\n#include "lib/y.h"\n',  # platform reaching logic
        "lib/y.h": '#include "win_cap/z.h"\n#include "shell/w.h"\n',  # same layer ok, shell not
        "win_cap/z.h": '#include <QWidget>\n',                      # widget header below the shell
        "shell/w.h": '#include <QWidget>\n#include "lib/y.h"\n',
        "main.cpp": '#include "shell/w.h"\n',
    }
    want = {"core/b.h:1", "platform/x.h:2", "lib/y.h:2", "win_cap/z.h:1"}
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        qt = os.path.join(tmp, "QtWidgets")
        os.makedirs(qt)
        open(os.path.join(qt, "QWidget"), "w").close()
        for rel, text in files.items():
            p = os.path.join(src, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w") as f:
                f.write(text)
        got = {v.split(": ", 1)[0] for v in violations(src, forbidden([qt]))}
    if got != want:
        print(f"self-test: got {sorted(got)}, want {sorted(want)}")
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    src, qt_dirs, i = None, [], 1
    while i < len(argv):
        if argv[i] == "--qt-dir":
            qt_dirs.append(argv[i + 1])
            i += 2
        else:
            src = argv[i]
            i += 1
    if src is None:
        print(__doc__)
        return 2
    bad = violations(src, forbidden(qt_dirs))
    for v in bad:
        print(v)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

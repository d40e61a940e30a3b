#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes data/po/bibo.pot, the template of every text Bibo shows in a language: the texts of the scenes
and templates (each Text's "text" with a letter in it), the advert titles of data/ads.json, and the texts
the code passes to Tr, TrFormat and TrLater in src/ and app/. Run it after adding or changing a text:
    python3 tools/po/make_pot.py
then bring each translation up to date (gettext's msgmerge):
    msgmerge --update --no-fuzzy-matching data/po/ar.po data/po/bibo.pot
A new language is a copy of bibo.pot as data/po/<language>.po (ar, fr, pt_BR, ...) with its msgstr lines
filled in; the app picks it from the locale, with no change to the code.
"""
import glob
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
CALL = re.compile(r'\b(?:Tr|TrFormat|TrLater)\(\s*"((?:[^"\\]|\\.)*)"')
UNESCAPE = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}


def rel(path):
    return os.path.relpath(path, ROOT)


def scene_texts(node, out, where):
    """Every Text's text below a scene or template's object list."""
    if isinstance(node, dict):
        for component in node.get("components", []):
            if component.get("type") == "Text" and re.search(r"[A-Za-z]", component.get("text", "")):
                out.append((component["text"], where))
        for child in node.get("children", []):
            scene_texts(child, out, where)
        for o in node.get("objects", []):
            scene_texts(o, out, where)
    elif isinstance(node, list):
        for o in node:
            scene_texts(o, out, where)


def texts():
    found = []
    for folder in ("scenes", "templates"):
        for path in sorted(glob.glob(os.path.join(DATA, folder, "*.json"))):
            with open(path, encoding="utf-8") as f:
                scene_texts(json.load(f), found, rel(path))
    with open(os.path.join(DATA, "ads.json"), encoding="utf-8") as f:
        for ad in json.load(f).get("ads", []):
            found.append((ad["title"], "data/ads.json"))
    for folder in ("src", "app"):
        for path in sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.cpp"), recursive=True)):
            with open(path, encoding="utf-8") as f:
                for m in CALL.finditer(f.read()):
                    found.append((re.sub(r"\\(.)", lambda e: UNESCAPE[e.group(1)], m.group(1)), rel(path)))
    entries = {}
    for text, where in found:
        entries.setdefault(text, [])
        if where not in entries[text]:
            entries[text].append(where)
    return entries


def quote(text):
    """A .po string: C escapes, one line of the file for each line of the text."""
    esc = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = esc.split("\n")
    if len(lines) == 1:
        return '"%s"' % lines[0]
    parts = [l + "\\n" for l in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join('"%s"' % p for p in parts)


def main():
    out = ['# SPDX-License-Identifier: CC-BY-4.0',
           '# The texts Bibo shows, to be translated: copy to <language>.po and fill in each msgstr.',
           'msgid ""', 'msgstr ""', '"Project-Id-Version: bibo\\n"', '"MIME-Version: 1.0\\n"',
           '"Content-Type: text/plain; charset=UTF-8\\n"', '"Content-Transfer-Encoding: 8bit\\n"', '']
    for text, where in texts().items():
        out.append("#: " + " ".join(w.replace(" ", "_") for w in where))
        out.append("msgid " + quote(text))
        out.append('msgstr ""')
        out.append("")
    os.makedirs(os.path.join(DATA, "po"), exist_ok=True)
    with open(os.path.join(DATA, "po", "bibo.pot"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the translations into the .ts files (after lupdate added new texts).
Run from app/ui/translations: tools/fill.py [code ...] (no code: every file).

German comes from german.py, every other language from tools/lang_<code>.py (TEXTS, keyed by
(context, source); a list is the plural forms of a numerus="yes" text), a language without such a
file from the main texts of core.py. English, the language of the sources, is its own translation.
A text that a language file lacks stays unfinished (translations/check.sh names it)."""
import glob, importlib.util, os, subprocess, sys, tempfile
import xml.etree.ElementTree as ET

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from german import DE
from core import KEYS, CORE


def language_texts(code):
    """The TEXTS of tools/lang_<code>.py, or None when there is no such file."""
    path = os.path.join(here, "lang_%s.py" % code)
    if not os.path.exists(path):
        return None
    spec = importlib.util.spec_from_file_location("lang_%s" % code, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.TEXTS


def set_translation(message, text):
    translation = message.find("translation")
    numerus = message.get("numerus") == "yes"
    for form in list(translation):
        translation.remove(form)
    if numerus:
        forms = text if isinstance(text, (list, tuple)) else [text]
        translation.text = None
        for form in forms:
            ET.SubElement(translation, "numerusform").text = form
    else:
        if isinstance(text, (list, tuple)):
            raise ValueError("plural forms for a text without plural: %r" % message.find("source").text)
        translation.text = text
    translation.attrib.pop("type", None)


def fill(path, code):
    tree = ET.parse(path)
    texts = DE if code == "de" else language_texts(code)
    missing, used = [], set()
    for context in tree.getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            source = message.find("source").text
            text = None
            if code == "en":
                text = source if message.get("numerus") != "yes" else (texts or {}).get((name, source))
            elif texts is not None:
                text = texts.get((name, source))
                used.add((name, source))
            elif code in CORE and source in KEYS:
                text = CORE[code][KEYS.index(source)]
            if text is None:
                if code == "de":
                    sys.exit("no German text for %r in %s" % (source, name))
                if texts is not None:
                    missing.append("%s: %s" % (name, source))
                continue
            set_translation(message, text)
    # ElementTree drops the doctype and writes its own layout: lconvert writes the file as lupdate does.
    with tempfile.NamedTemporaryFile(suffix=".ts", delete=False) as raw:
        tree.write(raw, encoding="utf-8", xml_declaration=True)
    try:
        subprocess.run(["lconvert", "-i", raw.name, "-o", path], check=True)
    finally:
        os.unlink(raw.name)
    for line in missing:
        print("%s: no text for %s" % (os.path.basename(path), line))
    if texts is not None and code not in ("de", "en"):
        for key in sorted(set(texts) - used):
            print("%s: text of a source no longer in the window: %s: %s" % (os.path.basename(path), key[0], key[1]))


def main():
    codes = sys.argv[1:]
    for path in sorted(glob.glob("lumaportal_*.ts")):
        code = path[len("lumaportal_"):-len(".ts")]
        if not codes or code in codes:
            fill(path, code)


if __name__ == "__main__":
    main()

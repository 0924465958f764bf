#!/usr/bin/python3
"""Writes the translations of german.py and core.py into the .ts files (after lupdate added new
texts). Run from app/ui/translations: tools/fill.py"""
import glob, os, sys
import xml.etree.ElementTree as ET
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from german import DE
from core import KEYS, CORE

for path in sorted(glob.glob("lumaportal_*.ts")):
    code = path[len("lumaportal_"):-len(".ts")]
    tree = ET.parse(path)
    for context in tree.getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            source = message.find("source").text
            translation = message.find("translation")
            text = None
            if code == "de":
                text = DE.get((name, source))
                if text is None:
                    sys.exit("no German text for %r in %s" % (source, name))
            elif code in CORE and source in KEYS:
                text = CORE[code][KEYS.index(source)]
            if text is not None:
                translation.text = text
                translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)

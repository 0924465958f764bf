#!/usr/bin/python3
"""Checks the translation files against their sources; prints one line per fault and exits 1 on any.
  check_texts.py <translations folder> [code ...]   (no code: every lumaportal_<code>.ts)

Per text of every file:
- a translation is there: not unfinished, not empty, no empty plural form;
- the placeholders (%1 .. %99, %L1, %n, %Ln) of the source are in the translation, each as often;
  in plural forms %n may only be left out of the forms of a single number (Arabic zero, one, two);
- a keyboard accelerator (&x) of the source is in the translation, once, and none is added;
- a plural text (numerus="yes") has the language's number of forms: Arabic 6, Russian 3, Japanese,
  Korean and Chinese 1, every other language 2;
- the text is the one tools/lang_<code>.py (German: german.py) holds, so that tools/fill.py keeps it.
Per language other than English: its glossary of terms, glossary/<code>.md, is there.
"""
import collections, glob, importlib.util, os, re, sys
import xml.etree.ElementTree as ET

PLURAL_FORMS = {"ar": 6, "ru": 3, "ja": 1, "ko": 1, "zh_CN": 1, "zh_TW": 1}
# Arabic's forms: zero, one, two, few, many, other; the first three stand for a single number.
SINGLE_NUMBER_FORMS = {"ar": {0, 1, 2}}
PLACEHOLDER = re.compile(r"%L?(?:[1-9][0-9]?|n)")
# "&x" with x not a blank and not "&"; "&&" is a written ampersand, "&name;" an entity of rich text.
ACCELERATOR = re.compile(r"(?<!&)&(?!&|\s|[A-Za-z]+;|#[0-9]+;)(.)")


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text or ""))


def accelerators(text):
    return len(ACCELERATOR.findall((text or "").replace("&&", "")))


def expected_texts(tools, code):
    if code == "de":
        path, name = os.path.join(tools, "german.py"), "DE"
    else:
        path, name = os.path.join(tools, "lang_%s.py" % code), "TEXTS"
    if not os.path.exists(path):
        return None
    spec = importlib.util.spec_from_file_location("texts_%s" % code, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return getattr(module, name)


def check_file(path, code, tools):
    faults = []
    name = os.path.basename(path)
    wanted = expected_texts(tools, code)
    plural_count = PLURAL_FORMS.get(code, 2)

    def fault(context, source, what):
        faults.append('%s: %s: %s: "%s"' % (name, what, context, source))

    for context in ET.parse(path).getroot().iter("context"):
        cname = context.find("name").text
        for message in context.iter("message"):
            source = message.find("source").text or ""
            translation = message.find("translation")
            kind = translation.get("type")
            if kind in ("vanished", "obsolete"):
                continue
            numerus = message.get("numerus") == "yes"
            forms = [f.text or "" for f in translation.iter("numerusform")] if numerus else [translation.text or ""]
            if kind == "unfinished":
                fault(cname, source, "unfinished")
                continue
            if any(not f.strip() for f in forms):
                fault(cname, source, "empty translation")
                continue
            if numerus and len(forms) != plural_count:
                fault(cname, source, "%d plural forms, %s has %d" % (len(forms), code, plural_count))
            want = placeholders(source)
            for index, form in enumerate(forms):
                have = placeholders(form)
                if numerus and "%n" in want and index in SINGLE_NUMBER_FORMS.get(code, set()):
                    have["%n"] = want["%n"]
                if have != want:
                    fault(cname, source, "placeholders %s, source %s in \"%s\"" % (
                        " ".join(sorted(have.elements())) or "none", " ".join(sorted(want.elements())) or "none", form))
                if accelerators(form) != accelerators(source):
                    fault(cname, source, "%d keyboard accelerators, source %d in \"%s\"" % (
                        accelerators(form), accelerators(source), form))
            if code == "en" and not numerus:
                if forms[0] != source:
                    fault(cname, source, "English differs from its source")
            elif wanted is not None:
                text = wanted.get((cname, source))
                stored = forms if numerus else forms[0]
                if text is None:
                    fault(cname, source, "not in %s" % ("german.py" if code == "de" else "lang_%s.py" % code))
                elif (list(text) if isinstance(text, (list, tuple)) else text) != stored:
                    fault(cname, source, "differs from %s (run tools/fill.py)" % (
                        "german.py" if code == "de" else "lang_%s.py" % code))
    return faults


def main():
    folder = sys.argv[1]
    codes = sys.argv[2:]
    tools = os.path.join(folder, "tools")
    faults = []
    for path in sorted(glob.glob(os.path.join(folder, "lumaportal_*.ts"))):
        code = os.path.basename(path)[len("lumaportal_"):-len(".ts")]
        if codes and code not in codes:
            continue
        faults += check_file(path, code, tools)
        if code != "en" and not os.path.exists(os.path.join(folder, "glossary", "%s.md" % code)):
            faults.append("%s: no glossary of its terms, glossary/%s.md" % (os.path.basename(path), code))
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

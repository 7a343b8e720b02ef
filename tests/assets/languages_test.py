#!/usr/bin/python3
"""Every language complete, checked on the sources and the committed resources: each catalogue in po/
compiles with msgfmt --check and translates every text the sources mark for translation, none of them
fuzzy, keeping the text's mark-up; the template po/fukami.pot holds exactly those texts; the fonts that
draw texts (the font list's and the start-up font) have a glyph for every character of every language;
each language has its own version of every picture whose words are Japanese, at that picture's size.
Usage: languages_test.py SOURCE_DIR [unittest options]."""
import glob
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont
from PIL import Image

ROOT = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith('-') else '.'
PO = os.path.join(ROOT, 'po')
RES = os.path.join(ROOT, 'res')
SOURCE = 'ja'
# The pictures whose words are Japanese; the title keeps the game's name, READY and GO are English already.
WORDED = ['gameover.png', 'gameclear.png', 'easymode.png', 'endless.png', 'setumeisho.png']
# Mark-up a translation keeps: \f[font] \i[picture] \s[speed] \c[colour] \o[offset] \v[variable], \> and \<.
MARK_UP = re.compile(r'\\[fiscov]\[[^\]]*\]|\\[<>]')


def unescape(text):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t', '"': '"', '\\': '\\'}[m.group(1)], text)


def read_po(path):
    """[(msgid, msgstr, flags)] of a PO file's live entries, the header left out."""
    entries = []
    flags, field, parts = set(), None, {}

    def finish():
        if 'msgid' in parts and parts['msgid'] != '':
            entries.append((parts['msgid'], parts.get('msgstr', ''), flags))

    with open(path, encoding='utf-8') as file:
        lines = file.read().split('\n') + ['']
    for line in lines:
        if line.startswith('#,'):
            flags = flags | {f.strip() for f in line[2:].split(',')}
        elif line.startswith('msgid '):
            finish()
            parts, field = {'msgid': ''}, 'msgid'
            parts[field] += unescape(line[len('msgid '):].strip()[1:-1])
        elif line.startswith('msgstr '):
            field = 'msgstr'
            parts[field] = unescape(line[len('msgstr '):].strip()[1:-1])
        elif line.startswith('"') and field is not None:
            parts[field] += unescape(line.strip()[1:-1])
        elif line == '':
            finish()
            flags, field, parts = set(), None, {}
    return entries


def source_texts():
    """The texts the sources mark for translation, as scripts/update-catalogues.sh collects them."""
    sources = sorted(glob.glob(os.path.join(ROOT, 'src', '**', '*.[ch]pp'), recursive=True))
    with tempfile.TemporaryDirectory() as scratch:
        pot = os.path.join(scratch, 'texts.pot')
        subprocess.run(['xgettext', '--from-code=UTF-8', '--language=C++', '--keyword', '--keyword=N_',
                        '--keyword=translateUtf8', '--msgid-bugs-address=', '--output=' + pot] + sources,
                       check=True, stderr=subprocess.DEVNULL)
        return {msgid for msgid, _, _ in read_po(pot)}


def size_of(path):
    with Image.open(path) as picture:
        return picture.size


def catalogues():
    return sorted(glob.glob(os.path.join(PO, '*.po')))


def language_of(po):
    return os.path.splitext(os.path.basename(po))[0]


class Catalogues(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = source_texts()

    def test_there_are_texts_and_an_english_catalogue(self):
        self.assertGreaterEqual(len(self.texts), 19)
        self.assertIn('en', [language_of(po) for po in catalogues()])
        self.assertNotIn(SOURCE, [language_of(po) for po in catalogues()], 'the source language needs none')

    def test_the_template_holds_the_texts_of_the_sources(self):
        template = {msgid for msgid, _, _ in read_po(os.path.join(PO, 'fukami.pot'))}
        self.assertEqual(template, self.texts, 'run scripts/update-catalogues.sh')

    def test_every_catalogue_compiles_and_translates_every_text(self):
        for po in catalogues():
            with self.subTest(language_of(po)):
                run = subprocess.run(['msgfmt', '--check', '--statistics', '-o', os.devnull, po],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertNotIn('fuzzy', run.stderr)
                self.assertNotIn('untranslated', run.stderr)
                entries = {msgid: (msgstr, flags) for msgid, msgstr, flags in read_po(po)}
                missing = sorted(self.texts - set(entries))
                self.assertEqual(missing, [], 'run scripts/update-catalogues.sh, then translate them')
                for msgid in sorted(self.texts):
                    msgstr, flags = entries[msgid]
                    self.assertNotIn('fuzzy', flags, msgid)
                    self.assertNotEqual(msgstr, '', msgid)

    def test_translations_keep_the_mark_up(self):
        for po in catalogues():
            for msgid, msgstr, _ in read_po(po):
                with self.subTest(language=language_of(po), text=msgid):
                    self.assertEqual(sorted(MARK_UP.findall(msgstr)), sorted(MARK_UP.findall(msgid)))


class Fonts(unittest.TestCase):
    def test_the_fonts_that_draw_texts_have_every_character_of_every_language(self):
        database = sqlite3.connect(f'file:{os.path.join(RES, "resourcelist.db")}?mode=ro', uri=True)
        rows = database.execute('SELECT name, file FROM fontlist').fetchall()
        database.close()
        self.assertTrue(rows)
        fonts = {os.path.join(RES, 'font', 'Migu-1M-bold.ttf')} | {os.path.join(RES, f) for _, f in rows}
        characters = set()
        for po in catalogues():
            for msgid, msgstr, _ in read_po(po):
                characters |= set(MARK_UP.sub('', msgid)) | set(MARK_UP.sub('', msgstr))
        characters = {c for c in characters if c >= ' '}
        self.assertIn('…', characters)
        for font in sorted(fonts):
            with self.subTest(os.path.basename(font)):
                glyphs = TTFont(font, fontNumber=0).getBestCmap()
                self.assertEqual(''.join(sorted(c for c in characters if ord(c) not in glyphs)), '')


class Pictures(unittest.TestCase):
    def test_each_language_has_its_pictures_with_words_at_their_size(self):
        languages = [language_of(po) for po in catalogues()]
        folders = sorted(d for d in os.listdir(os.path.join(RES, 'texture'))
                         if os.path.isdir(os.path.join(RES, 'texture', d)))
        self.assertEqual(folders, languages, 'a language with pictures has a catalogue, and the other way round')
        for language in languages:
            for name in sorted(os.listdir(os.path.join(RES, 'texture', language))):
                with self.subTest(language=language, picture=name):
                    self.assertEqual(size_of(os.path.join(RES, 'texture', language, name)),
                                     size_of(os.path.join(RES, 'texture', name)))
            self.assertLessEqual(set(WORDED), set(os.listdir(os.path.join(RES, 'texture', language))), language)


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0]] + [a for a in sys.argv[2:]], verbosity=2)

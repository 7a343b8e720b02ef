#!/usr/bin/env bash
# Collects the texts marked for translation in src/ (N_, translateUtf8) into po/fukami.pot and
# merges them into every po/<language>.po: a new text arrives there untranslated and a changed one
# fuzzy, and the catalogue test fails until a translator has seen to them.
# A new language: msginit --input=po/fukami.pot --locale=<language> --output=po/<language>.po
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh play
# File names without line numbers and no creation date: the template changes only with the texts.
# The game has no address for reports on its texts, which xgettext would otherwise ask for at length.
find src -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort |
  xgettext --files-from=- --from-code=UTF-8 --language=C++ --keyword --keyword=N_ --keyword=translateUtf8 \
    --add-comments=TRANSLATORS: --add-location=file --package-name=fukami --msgid-bugs-address= \
    --output=po/fukami.pot 2> >(grep -v -e 'msgid-bugs-address' -e 'MSGID_BUGS_ADDRESS' -e 'Makevars' >&2)
sed -i -e '/^"POT-Creation-Date: /d' -e '1,4d' po/fukami.pot
sed -i '1i # The texts of fukami for translation, made by scripts/update-catalogues.sh from the sources.\
# This file is distributed under the same license as the fukami package.' po/fukami.pot
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --add-location=file "$po" po/fukami.pot
done
echo "po/fukami.pot and the catalogues in po/ are up to date" >&2

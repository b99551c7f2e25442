#!/bin/sh
# Every text the game and the list tool mark for translation has its English text in
# translations/krel_en.ts, and the file holds no text the code no longer has.
set -eu
source_dir=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/translations/krel_en.ts" "$work/krel_en.ts"
"$lupdate" -locations none -no-ui-lines -extensions cpp,h \
  "$source_dir/src" "$source_dir/tools" -ts "$work/krel_en.ts" >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
if grep -n -B3 -E 'type="(unfinished|obsolete|vanished)"' "$work/krel_en.ts"; then
  echo "translations/krel_en.ts is not complete: run the update_translations target and" \
       "translate the entries above"
  exit 1
fi
cmp -s "$work/krel_en.ts" "$source_dir/translations/krel_en.ts" ||
  { echo "translations/krel_en.ts is not as lupdate writes it:"; \
    diff "$source_dir/translations/krel_en.ts" "$work/krel_en.ts" | head -40; exit 1; }
echo "translations complete"

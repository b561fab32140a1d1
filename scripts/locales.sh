#!/usr/bin/env bash
# Compiles the locales the tests read day and month names from (English, German, French) into
# the folder given, without root: the tests find them through LOCPATH. Needs Debian's `locales`
# package for the sources; prints why and goes on when it cannot.
set -uo pipefail
out=${1:?folder for the compiled locales}
mkdir -p "$out"
for name in en_US de_DE fr_FR; do
  [ -d "$out/$name.UTF-8" ] && continue
  if ! localedef -i "$name" -f UTF-8 "$out/$name.UTF-8" >/dev/null 2>&1 && [ ! -d "$out/$name.UTF-8" ]; then
    echo "locales: could not compile $name.UTF-8 (is the 'locales' package installed?);" \
      "the formatter's $name cases will be skipped" >&2
  fi
done
exit 0

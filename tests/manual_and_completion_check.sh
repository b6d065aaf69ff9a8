#!/usr/bin/env bash
# The installed manual pages show with man and name every command and plain option of the
# command line; the installed bash completion offers commands, options, controls, masks,
# palettes and fonts.
set -euo pipefail
prefix=$1
home=$2
cli="$prefix/bin/verbolith-cli"
export HOME=$home XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen

for page in verbolith verbolith-cli; do
  text=$(MANWIDTH=100 man --warnings -l "$prefix/share/man/man1/$page.1" 2>"$home/man.err")
  [ ! -s "$home/man.err" ] || { echo "man warns about $page.1:"; cat "$home/man.err"; exit 1; }
  [[ "${text,,}" == *"$page"* ]] || { echo "$page.1 shows nothing"; exit 1; }
done
page=$(MANWIDTH=200 man -l "$prefix/share/man/man1/verbolith-cli.1" 2>/dev/null)
# every command and every plain option of the usage is in the page
for word in $("$cli" --help | grep -oE '^  verbolith-cli [a-z]+' | awk '{print $2}' | sort -u) \
            $("$cli" --help | grep -oE '^  --[a-z-]+' | sort -u); do
  grep -qF -- "$word" <<<"$page" || { echo "verbolith-cli.1 does not name $word"; exit 1; }
done

# the completion, without bash-completion's helpers (as a plain shell has it)
source "$prefix/share/bash-completion/completions/verbolith-cli"
PATH="$prefix/bin:$PATH"
offers() { # offers WANTED WORD...: the completion of the last word contains WANTED
  local wanted=$1
  shift
  COMP_WORDS=("verbolith-cli" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _verbolith_cli
  local reply
  for reply in "${COMPREPLY[@]}"; do
    [ "$reply" = "$wanted" ] && return 0
  done
  echo "completing '$*' offers no $wanted: ${COMPREPLY[*]}"
  exit 1
}
offers make ma
offers controls con
offers --paper make book.txt --pa
offers --codec video book.txt --co
offers A3 make book.txt --paper A
offers lower make book.txt --case l
offers AmountBar= make book.txt --set Amou
offers Heart make book.txt --mask He
offers 'Analogous\ warm' make book.txt --colours 'Analogous w'
offers grow help g
if command -v fc-list >/dev/null; then
  offers 'DejaVu\ Sans' make book.txt --font 'DejaVu S'
fi
echo "manual pages and completion ok"

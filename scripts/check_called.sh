#!/usr/bin/env bash
# Checks that every function our code defines is called: the platform is built as far as the
# program needs and no further. Compiles the program, the waiter and the resource compiler with
# GCC, unoptimised, with a section per function and every inline function kept; links each so that
# the linker drops what nothing reaches from main; then lists each function defined in our source
# tree (headers too) that no link kept, and each function our headers declare that nothing
# defines. The test machinery (the vorlix_test_support library) counts as a caller; tests do not.
# scripts/check_called_allow.txt names what may stay uncalled, and why.
# Usage: scripts/check_called.sh [build folder]   (default build/called)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build/called}")
allow=$top/scripts/check_called_allow.txt
jobs=${VORLIX_JOBS:-$(nproc)}

# GCC alone keeps inline functions that nothing uses (-fkeep-inline-functions); unoptimised, so
# that nothing is inlined away.
CC=gcc CXX=g++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLIX_BENCH=OFF \
  -DVORLIX_TESTS=ON -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections -fkeep-inline-functions" \
  >/dev/null
# Objects only: with every inline function kept, the libraries' own headers would need their
# libraries at a real link.
mains=$(ninja -C "$build" -t targets all | sed -n -E \
  's#^((CMakeFiles/vorlix|platform/kernel/waiter/CMakeFiles/vorlix-waiter|tools/CMakeFiles/rc2cpp)\.dir/[^:]*\.o):.*#\1#p')
# shellcheck disable=SC2086  # one object a word
ninja -C "$build" -j "$jobs" vorlix_program platform_host vorlix_test_support rc2cpp_core $mains \
  >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$build"
# The objects the build has now (a source that went leaves its object behind).
ninja -t targets all | sed -n 's/^\([^:]*\.o\):.*/\1/p' | sort -u >"$scratch/objects"
objects() { for dir in "$@"; do grep "^$dir/" "$scratch/objects" || true; done; }
mapfile -t support < <(objects CMakeFiles/vorlix_test_support.dir)
mapfile -t program < <(grep -E '^(res/)?CMakeFiles/[^/]*\.dir/' "$scratch/objects" |
  grep -v -e '^CMakeFiles/vorlix\.dir/' -e '^CMakeFiles/vorlix_test_support\.dir/')
mapfile -t kernel < <(objects CMakeFiles/platform_kernel.dir)
mapfile -t waiter < <(objects platform/kernel/waiter/CMakeFiles/vorlix-waiter.dir)
mapfile -t rc2cpp < <(objects tools/CMakeFiles/rc2cpp_core.dir)

# "mangled<TAB>file<TAB>line" for each function the objects define, the file relative to the
# source root (debug information names it; the build records paths from the source root or the
# build folder). Each object's listing is written apart, so that parallel runs do not mix lines.
here=$(realpath --relative-to="$top" "$build")
definitions() {
  printf '%s\n' "$@" | xargs -P "$jobs" -n 16 sh -c \
    'for o; do nm -l --defined-only "$o" >"$o.functions"; done' sh
  for object in "$@"; do cat "$object.functions"; done |
    awk -F'\t' -v top="$top/" -v here="$here/" 'NF == 2 {
      split($1, f, " ")
      if (f[2] !~ /^[TtWw]$/) next
      file = $2
      line = file
      sub(/:[0-9]+$/, "", file)
      sub(/^.*:/, "", line)
      if (index(file, top) == 1) file = substr(file, length(top) + 1)
      if (index(file, here) == 1) file = substr(file, length(here) + 1)
      if (file ~ /^\//) next  # outside the source tree: a library of the system
      print f[3] "\t" file "\t" line
    }'
}

# Symbols the program leaves to libraries stay unresolved: only reachability matters here.
link() {
  local out=$1
  shift
  g++ -o "$scratch/$out" -Wl,--gc-sections -Wl,--unresolved-symbols=ignore-all "$@"
}
# The test machinery's own functions are where its reach starts.
mapfile -t roots < <(definitions "${support[@]}" | awk -F'\t' '
  $2 ~ /^platform\/(host\/headless\/TestSession|gdi\/Png)\./ {print "-Wl,--undefined=" $1}' |
  sort -u)
link program "${roots[@]}" $(objects CMakeFiles/vorlix.dir) "${support[@]}" "${program[@]}"
link waiter "${waiter[@]}" "${kernel[@]}"
link rc2cpp $(objects tools/CMakeFiles/rc2cpp.dir) "${rc2cpp[@]}"

# Functions by name: a constructor or destructor is kept when any of its variants is, an inline
# function when any of its copies is.
for out in program waiter rc2cpp; do
  nm --defined-only "$scratch/$out" | awk '$2 ~ /^[TtWw]$/ {print $3}'
done | c++filt | sort -u >"$scratch/kept"
# Each function defined in our source tree, with its file. Instances of templates (the standard
# library's and ours) go with the code that uses them, and so do lambdas: only functions whose own
# name has no template arguments are listed.
definitions "${program[@]}" "${waiter[@]}" "${rc2cpp[@]}" | c++filt | awk -F'\t' '
  # The name before the parameter list: "bool f<int>(x)" -> "bool f<int>".
  function name_of(s,   i, depth, c) {
    for (i = length(s); i > 0 && substr(s, i, 1) != ")"; i--) {}
    for (depth = 0; i > 0; i--) {
      c = substr(s, i, 1)
      if (c == ")") depth++
      else if (c == "(" && --depth == 0) break
    }
    return substr(s, 1, i - 1)
  }
  {
    name = name_of($1)
    bare = name
    gsub(/operator<<?=?/, "", bare)
    if (name != "" && !index(bare, "<") && !index(name, "{lambda") && name !~ /^(_GLOBAL__|__|std::)/)
      print $1 "\t" $2 "\t" $3
  }' | sort -t$'\t' -k1,1 -u >"$scratch/defined"
# What no link kept. A constructor, destructor or assignment that the compiler wrote (its line is
# the class's own, without the name) goes with its class; a constexpr function may be spent
# entirely at compile time.
awk -F'\t' -v top="$top/" '
  NR == FNR { kept[$0] = 1; next }
  $1 in kept { next }
  {
    text = ""
    for (i = 0; i < $3 && (getline text < (top $2)) > 0; i++) {}
    close(top $2)
    if (text ~ /constexpr/) next
    name = $1
    gsub(/\(anonymous namespace\)/, "-", name)
    sub(/\(.*/, "", name)
    n = split(name, part, "::")
    special = n > 1 && (part[n] == part[n - 1] || part[n] == "~" part[n - 1] || part[n] == "operator=")
    # A defaulted one that is trivial is never called as a function.
    if (special && (!index(text, part[n] "(") || text ~ /= *default/)) next
    print $2 ": " $1
  }' "$scratch/kept" "$scratch/defined" | sort >"$scratch/uncalled"

# A function declared at file scope in our headers that nothing defines: a promise left behind.
# Functions by their own name (a declaration line ends at its semicolon; templates are left out).
for object in "${program[@]}" "${waiter[@]}" "${rc2cpp[@]}" "${support[@]}"; do
  awk -F'\t' 'NF == 2 { split($1, f, " "); if (f[2] ~ /^[TtWw]$/) print f[3] }' "$object.functions"
done | c++filt | sed -e 's/\[abi:[a-z0-9]*\]//g' -e 's/(.*//' -e 's/.*:://' | sort -u >"$scratch/names"
(cd "$top" && git ls-files -- 'platform/*.h' 'app/*.h' 'timers/*.h' 'stopwatch/*.h' 'clock/*.h' \
  'dialogs/*.h' 'controls/*.h' 'res/*.h' 'tools/rc2cpp/*.h' ':!tools/rc2cpp/tests/*') |
  while IFS= read -r header; do
    awk -v file="$header" '
      previous !~ /^template/ && !/^(typedef|using|return|friend|extern|static_assert|struct|class|enum)/ &&
      /^[A-Za-z_][^=(#]*[ *&]~?[A-Za-z_][A-Za-z0-9_]*\(.*\) *(const)? *;( *\/\/.*)?$/ {
        line = $0
        sub(/\(.*/, "", line)
        n = split(line, word, /[ *&:]+/)
        print word[n] "\t" file
      }
      { previous = $0 }' "$top/$header"
  done | awk -F'\t' 'NR == FNR { defined[$1] = 1; next } !($1 in defined) { print $2 ": " $1 }' \
  "$scratch/names" - | sort >"$scratch/undefined"
status=0
while IFS= read -r line; do
  echo "declared, never defined: $line"
  status=1
done <"$scratch/undefined"

# The allow-list: one shell pattern a line against "file: function", comments after '#'.
mapfile -t patterns < <(sed -e 's/[[:space:]]*#.*//' -e '/^[[:space:]]*$/d' "$allow")
declare -A used=()
while IFS= read -r line; do
  allowed=0
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    if [[ $line == $pattern ]]; then
      used[$pattern]=1
      allowed=1
      break
    fi
  done
  if [ $allowed -eq 0 ]; then
    echo "uncalled: $line"
    status=1
  fi
done <"$scratch/uncalled"
for pattern in "${patterns[@]}"; do
  if [ -z "${used[$pattern]:-}" ]; then
    echo "$allow names what is called now (or gone): $pattern"
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "Remove what nothing calls (with the tests of it alone) or defines, or say in $allow why"
  echo "a function stays uncalled."
fi
exit $status

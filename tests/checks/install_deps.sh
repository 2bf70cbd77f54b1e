#!/usr/bin/env bash
# `make run` on a fresh Debian machine: every file that the game's configure and build use
# outside this tree (the tools, the pkg-config files configure requires, the headers the
# game's objects include, the libraries it links) belongs to a package on the `run` list of
# scripts/install-deps.sh or to one that comes in with them, not to one that only happens to
# be installed here.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir install_deps "$build"
work=$scratch
trap 'scratch_remove "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Configured as a player's machine would be: without the test packages.
game=$work/game
cmake -S "$source" -B "$game" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "configure without the test packages"; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$game/CMakeCache.txt"; }

files=$work/files
for tool in CMAKE_COMMAND CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_MAKE_PROGRAM PKG_CONFIG_EXECUTABLE; do
  cached "$tool"
done >"$files"
# The modules configure cannot do without, each by its pkg-config file.
modules=$(sed -n 's/^__pkg_config_arguments_[A-Za-z0-9_]*:INTERNAL=//p' "$game/CMakeCache.txt" |
  grep -w REQUIRED | tr ';' '\n' | grep -vxE 'REQUIRED|QUIET|IMPORTED_TARGET|GLOBAL|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH' |
  sed 's/[<>=].*//')
[ -n "$modules" ] || fail "found no pkg-config module that configure requires"
for module in $modules; do
  pkg-config --path "$module" >>"$files" || fail "pkg-config has no file for $module"
done

# The game's targets are morlavix and every target it depends on; the plain build holds
# their compilers' dependency files and the program's link line.
reach=(game/CMakeFiles/morlavix.dir)
for ((i = 0; i < ${#reach[@]}; i++)); do
  while read -r dependency; do
    [[ " ${reach[*]} " == *" $dependency "* ]] || reach+=("$dependency")
  done < <(sed -n "s|^${reach[i]}/all: \(.*\)/all$|\1|p" "$game/CMakeFiles/Makefile2")
done
dirs=()
for target in "${reach[@]}"; do dirs+=("$build/$target"); done
find "${dirs[@]}" -name '*.o.d' >"$work/depfiles" 2>/dev/null || true
[ -s "$work/depfiles" ] || fail "no dependency files of the game's objects in $build: build it first"
# Make syntax: a target, then prerequisites separated by blanks and escaped line ends.
xargs -d '\n' sed -e 's/^[^:]*://' -e 's/\\$//' <"$work/depfiles" | tr ' ' '\n' | grep '^/' >>"$files"
link=$build/game/CMakeFiles/morlavix.dir/link.txt
[ -f "$link" ] || fail "no $link: build it first"
tr ' ' '\n' <"$link" | grep -E '^/.*\.(so|a)$' | grep -v '^/usr/bin/' >>"$files" || true

# Only what comes from outside the trees, each path once, with ../ folded away.
built_from=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
sort -u "$files" | xargs -d '\n' realpath -s -m |
  awk -v source="$source/" -v build="$build/" -v built_from="$built_from/" '
    index($0, source) != 1 && index($0, build) != 1 && index($0, built_from) != 1' |
  sort -u >"$work/outside"

# Each file by its own path, its resolved one, and the other side of the merged /usr, so
# that dpkg, asked once for all of them, knows it by one of them.
xargs -d '\n' realpath -m <"$work/outside" | paste "$work/outside" - |
  awk -F'\t' -v OFS='\t' '{
    print $1, $1; print $1, $2
    if (index($1, "/usr/") == 1) print $1, substr($1, 5); else print $1, "/usr" $1
  }' | sort -u >"$work/names"
cut -f2 "$work/names" | sort -u | xargs -d '\n' dpkg-query -S 2>/dev/null >"$work/owned" || true

# What comes in with the run list: each package's Depends and Pre-Depends, taking of each set
# of alternatives the first, as apt does on a fresh machine; a name no package has is
# whichever installed packages provide it.
dpkg-query -W -f='${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' >"$work/installed"
mapfile -t run_list < <(bash "$source/scripts/install-deps.sh" list-run)
[ "${#run_list[@]}" -gt 0 ] || fail "scripts/install-deps.sh list-run named no package"
awk -F'\t' -v roots="${run_list[*]}" '
  function name(item) {
    sub(/^[ \t]+/, "", item); sub(/[ \t(].*$/, "", item); sub(/:.*$/, "", item)
    return item
  }
  {
    installed[$1] = 1
    n = split($2, provided, ",")
    for (i = 1; i <= n; i++) providers[name(provided[i])] = providers[name(provided[i])] " " $1
    depends[$1] = $3
  }
  function add(pkg,   n, items, i, alternatives, p, m, via) {
    if (pkg == "" || pkg in seen) return
    seen[pkg] = 1
    if (pkg in installed) {
      print pkg
      n = split(depends[pkg], items, ",")
      for (i = 1; i <= n; i++) {
        split(items[i], alternatives, "|")
        add(name(alternatives[1]))
      }
    }
    m = split(providers[pkg], via, " ")
    for (p = 1; p <= m; p++) add(via[p])
  }
  END {
    n = split(roots, root, " ")
    for (i = 1; i <= n; i++) add(root[i])
  }' "$work/installed" | sort -u >"$work/closure"

# Each file with the packages that hold it: one of them must come with the run list.
awk -F'\t' '
  FILENAME == ARGV[1] { closure[$1] = 1; next }
  FILENAME == ARGV[2] {
    if ($0 ~ /^diversion /) next
    i = index($0, ": ")
    packages = substr($0, 1, i - 1)
    gsub(/:[a-z0-9_-]+| /, "", packages)
    owners[substr($0, i + 2)] = packages
    next
  }
  { files[$1] = 1; if ($2 in owners) held[$1] = held[$1] "," owners[$2] }
  END {
    for (file in files) {
      if (!(file in held)) {
        print "FAIL " file ": no package holds it"
        failures++
        continue
      }
      n = split(substr(held[file], 2), package, ",")
      ok = 0
      for (i = 1; i <= n; i++) ok = ok || (package[i] in closure)
      if (!ok) {
        print "FAIL " file ": its package " package[1] " is neither on the run list nor comes in with it"
        failures++
      }
    }
    exit failures > 0
  }' "$work/closure" "$work/owned" "$work/names" | sort >"$work/missing" || {
  cat "$work/missing" >&2
  fail "$(wc -l <"$work/missing") of $(wc -l <"$work/outside") files that the game uses would be" \
    "missing on a fresh machine with the run list (${run_list[*]}) installed"
}
echo "install_deps: the $(wc -l <"$work/outside") files that the game uses all come with the run list" \
  "(${run_list[*]})"

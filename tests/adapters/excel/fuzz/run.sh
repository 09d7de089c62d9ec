#!/bin/bash
# run.sh xls|xlsx [SECONDS]: fuzzes one reader under AddressSanitizer and UBSan, ten minutes by
# default. Needs clang++ with libFuzzer. Its corpus and its findings stay in build/fuzz.
set -euo pipefail
format=${1:?xls or xlsx}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
work=$root/build/fuzz/$format
libraries="expat libgsf-1 libzip xlsxwriter"
flags=(-std=c++20 -O1 -g1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -D_GLIBCXX_ASSERTIONS -I"$root/src" -I"$root/tests" $(pkg-config --cflags $libraries))

mkdir -p "$work/corpus"
cd "$work"
printf '%s\0' "$here/${format}_fuzzer.cpp" "$here/../package.cpp" \
    "$root"/src/common/{date,number,path,text,value}.cpp "$root"/src/adapters/excel/{,xls/,xlsx/}*.cpp |
  xargs -0 -P4 -I{} sh -c 'clang++ "$@" -c "$0" -o "$(echo "$0" | md5sum | cut -c1-8).o"' {} "${flags[@]}"
clang++ "${flags[@]}" ./*.o $(pkg-config --libs $libraries) -o fuzzer
rm ./*.o

/usr/bin/python3 "$here/make_seeds.py" corpus "$here"/../fixtures/*."$format"
G_SLICE=always-malloc ./fuzzer corpus -max_total_time="${2:-600}" -timeout=10 -rss_limit_mb=1024

#!/usr/bin/env bash
# The layer check passes on the tree as it is, and fails, naming the file,
# when a lower layer includes a header of a layer above it.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
check="$here/scripts/check-layers"

"$check" "$here/src" || { echo "the tree breaks its own layers"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/src" "$work/src"

expect_fault() {  # file, include line
    cp -r "$here/src/." "$work/src/"
    printf '#include "%s"\n' "$2" >> "$work/src/$1"
    if out="$("$check" "$work/src" 2>&1)"; then
        echo "not caught: $1 including $2"; exit 1
    fi
    grep -q "src/$1" <<<"$out" || { echo "the fault does not name $1: $out"; exit 1; }
    rm -rf "$work/src" && cp -r "$here/src" "$work/src"
}

expect_fault text/line.cpp command/command_loop.h
expect_fault text/buffer.cpp screen/message_line.h
expect_fault screen/update.cpp edit/edit.h
expect_fault edit/motion.cpp macro/command_line.h
expect_fault search/scan.cpp command/prompt.h
expect_fault base/utf8.cpp platform/host.h

# Sideways within one level and downwards stay allowed.
printf '#include "files/file_io.h"\n#include "text/line.h"\n' >> "$work/src/search/scan.cpp"
"$check" "$work/src" || { echo "an allowed include was refused"; exit 1; }
echo "layer check: ok"

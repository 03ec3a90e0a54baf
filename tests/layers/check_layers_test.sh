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

expect_line_fault() {  # file, line appended to it
    cp -r "$here/src/." "$work/src/"
    printf '%s\n' "$2" >> "$work/src/$1"
    if out="$("$check" "$work/src" 2>&1)"; then
        echo "not caught: $1 with $2"; exit 1
    fi
    grep -q "src/$1" <<<"$out" || { echo "the fault does not name $1: $out"; exit 1; }
    rm -rf "$work/src" && cp -r "$here/src" "$work/src"
}

expect_fault() {  # file, include line
    expect_line_fault "$1" "#include \"$2\""
}

expect_fault text/line.cpp command/command_loop.h
expect_fault text/buffer.cpp screen/message_line.h
expect_fault screen/update.cpp edit/edit.h
expect_fault edit/motion.cpp macro/command_line.h
expect_fault search/scan.cpp command/prompt.h
expect_fault base/utf8.cpp platform/host.h

# The forms an include may take: <...>, a path through .., one beside the file.
expect_line_fault text/line.cpp '#include <command/key_table.h>'
expect_line_fault text/line.cpp '#include "text/../command/key_table.h"'
expect_line_fault text/line.cpp '#include "../command/key_table.h"'
expect_line_fault platform/tty.cpp '#include <text/buffer.h>'
# The whole editor's state is for start-up and the tests only, in every folder.
expect_fault files/file_io.cpp editor_state.h
expect_fault text/line.cpp editor_state.h
expect_fault macro/value.cpp editor_state.h
expect_fault command/key_table.cpp editor_state.h
# Another layer's state is reached through its functions.
expect_fault files/file_commands.cpp text/text_state.h
expect_fault edit/char_edit.cpp macro/macro_state.h
# An include is followed through the headers it names: the file that
# includes a header of its own layer reaching upward is named as well.
cp -r "$here/src/." "$work/src/"
printf '#pragma once\n#include "command/key_table.h"\n' > "$work/src/text/planted.h"
printf '#include "text/planted.h"\n' >> "$work/src/text/line.cpp"
if out="$("$check" "$work/src" 2>&1)"; then echo "not caught: a header reaching upward"; exit 1; fi
grep -q 'src/text/line.cpp:.*command/key_table.h via text/planted.h' <<<"$out" ||
    { echo "the include through a header is not followed: $out"; exit 1; }
rm -rf "$work/src" && cp -r "$here/src" "$work/src"

# Sideways within one level, downwards and system headers stay allowed.
printf '#include "files/file_io.h"\n#include "text/line.h"\n#include <vector>\n' >> "$work/src/search/scan.cpp"
printf '#include "command/key_table.h"\n' >> "$work/src/macro/value.cpp"
printf '#include "macro/command_line.h"\n' >> "$work/src/command/key_table.cpp"
"$check" "$work/src" || { echo "an allowed include was refused"; exit 1; }
echo "layer check: ok"

#!/usr/bin/env bash
# The build's link check: the text layer's objects, linked whole against
# only the layers below, link as they are, and fail to link once one of
# them calls a function of a layer above (planted here in a copy of the
# library), naming the function.
# Usage: link_check_test.sh CXX LAYER_CHECK_SOURCE TEXT_LIB PLATFORM_LIB BASE_LIB UTF8PROC [FLAGS]
# (FLAGS: what the build links with, the sanitizers.)
set -euo pipefail
cxx="$1" main="$2" text="$3" platform="$4" base="$5" utf8proc="$6" flags="${7:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

link() {  # the text library to link whole
    # shellcheck disable=SC2086
    "$cxx" $flags -o "$work/check" "$main" -Wl,--whole-archive "$1" -Wl,--no-whole-archive \
        "$platform" "$base" "$utf8proc" 2>&1
}

link "$text" >/dev/null || { echo "the text layer does not link over the layers below"; exit 1; }

printf 'void command_release();\nvoid planted_call() { command_release(); }\n' > "$work/planted.cpp"
"$cxx" -c -o "$work/planted.o" "$work/planted.cpp"
cp "$text" "$work/libtext.a"
ar r "$work/libtext.a" "$work/planted.o" 2>/dev/null
if out="$(link "$work/libtext.a")"; then
    echo "a call from text to the command layer linked"; exit 1
fi
grep -q 'command_release' <<<"$out" || { echo "the failure does not name the call: $out"; exit 1; }
echo "link check: ok"

#pragma once
#include "search/search_state.h"
#include "base/status.h"
#include "text/line.h"

// Compile the current search pattern and replacement.
Status compile_pattern();
Status compile_replacement();
void clear_compiled_pattern();
void clear_compiled_replacement();
// Whether searches use the compiled pattern: it holds metacharacters and
// the current buffer is in MAGIC mode.
bool use_compiled_pattern();
bool element_matches(int32_t c, const PatternElement& element);
bool match_here(const PatternElement* elements, int direction, Position& position);
Status scan_compiled(const PatternElement* elements, int direction, int where);
const PatternElement* compiled_pattern();
// Whether the compiled pattern can match no line break and does not look
// at the start of a line: its matches ahead of a place are the same
// whatever was replaced before it on the line.
bool compiled_pattern_stays_in_line();
const PatternElement* reversed_compiled_pattern();

#pragma once

#include "base/status.h"
#include "text/buffer.h"

// Converts the current buffer's text to encoding (code page to UTF-8
// always succeeds; the other way refuses, changing nothing, at the first
// character without a byte). A narrowed buffer is refused: its hidden text
// would stay in the old encoding.
Status convert_current_buffer(Encoding encoding);
// $encoding: assigning a name converts as convert-encoding does.
Status assign_encoding_by_name(const char* name);
// Reads filter output into the current buffer in its own encoding: the
// output is converted, or refused (and the buffer kept) when it holds a
// character the code page lacks (ABORT then).
Status read_output_into_buffer(const char* file_name);

#pragma once
#include <string>
#include <string_view>

#include "base/status.h"
#include "text/buffer.h"

// Text that comes into the current buffer from elsewhere (the kill buffer,
// a file, a program, a macro) in another encoding is converted, or refused.

// Converts text in encoding from to the current buffer's encoding. A
// character the code page has no byte for is refused: the message names it
// (U+XXXX) and its line in text (line_break ends a line), and the result is
// FALSE with nothing changed.
Status convert_moved_text(std::string_view text, Encoding from, std::string& out, char line_break);
// As convert_moved_text for a string of the macro language or a typed
// answer: its ASCII bytes are the macro language's own and stay as they are.
Status convert_string_text(std::string_view text, Encoding from, std::string& out);
// Records the refusal of a fault (TextFault::EncodingRefused) for the caller to report.
void record_unconvertible(const struct ConversionFault& fault);
// The encoding a text of unknown origin (a macro's string, a program's
// output) is in: UTF-8 when its high bytes are UTF-8, the code page when
// they are not, fallback when it has none.
Encoding encoding_of_text(std::string_view text, Encoding fallback);

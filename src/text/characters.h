#pragma once
#include <cstdint>

#include "text/buffer.h"
#include "text/line.h"

// Characters of a line as its buffer's encoding reads them. A code-page
// character is one byte; a UTF-8 character is a whole sequence, and a byte
// that begins none is a character of its own, kept as it is.

// Terminal cells an invalid byte of a UTF-8 line takes: one escape cell, as
// the screen draws it. A C1 control (U+0080-U+009F) is drawn as an escape
// for each of its two bytes.
constexpr int INVALID_BYTE_CELLS = 1;
constexpr int C1_CONTROL_CELLS = 2;

// Bytes of the character at offset (offset < line->length), at least 1.
int32_t character_length(const Line* line, int32_t offset, Encoding encoding);
// Where the character before offset starts (offset > 0).
int32_t previous_character(const Line* line, int32_t offset, Encoding encoding);
// The character at offset: a code point of a UTF-8 line (or the invalid
// byte's value, valid then false), the byte of a code-page line.
int32_t character_code(const Line* line, int32_t offset, Encoding encoding, bool* valid = nullptr);
// The column after the character at offset when it starts at column col:
// tabs to the next stop, control characters two cells (^X), wide East Asian
// characters two, combining marks none, an invalid byte its escape cell.
int character_advance(const Line* line, int32_t offset, Encoding encoding, int col, int tab);

// The current buffer's encoding (the code page when there is none).
Encoding current_encoding();

// Bytes that count characters forward from (line, offset) take in the
// current buffer, a line end counting one byte; count itself in a
// code-page buffer. Stops at the buffer's end.
int32_t bytes_of_characters(const Line* line, int32_t offset, int32_t count);

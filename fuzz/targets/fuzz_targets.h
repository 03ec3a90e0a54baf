#pragma once
#include <cstddef>
#include <cstdint>

// The fuzz targets' checks, shared by the libFuzzer programs and the unit
// tests that replay every input a target ever failed on. Each returns
// false when the input broke a rule (a crash or sanitizer report fails
// on its own).

// The file layer: a file read and written again without edits comes back
// as it was, apart from the line-end forms the reader states it changes.
bool fuzz_file_roundtrip(const uint8_t* data, size_t size);
// Recovery journals: a valid header, then frames with right checksums
// around the input's pieces; the replay over a file's text must neither
// crash nor leave a text that undoing the replay does not take back.
bool fuzz_journal(const uint8_t* data, size_t size);
// The terminal input decoder: any bytes, in any pieces, decode to valid
// keys and mouse states, and nothing stays pending after the Esc timer.
bool fuzz_key_decoder(const uint8_t* data, size_t size);
// The macro language: the input as lines of a macro, run in restricted
// mode on a scratch buffer; loops are ended by the abort key.
bool fuzz_macro(const uint8_t* data, size_t size);
// The pattern compiler and matcher: a pattern and a text, searched both
// ways, with and without MAGIC and EXACT.
bool fuzz_pattern(const uint8_t* data, size_t size);

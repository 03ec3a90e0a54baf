#pragma once
#include <cstdint>
#include <string>

#include "base/key_code.h"
#include "base/status.h"
#include "text/line.h"
#include "text/settings.h"

constexpr int FORWARD = 0;
constexpr int BACKWARD = 1;
constexpr int AT_START = 0;
constexpr int AT_END = 1;

// Reads a pattern or replacement into buffer (PATTERN_SIZE bytes) on the
// message line, showing the old one; an empty reply keeps it.
Status read_pattern(const char* prompt, char* buffer, bool is_search);
// Converts the pattern and the replacement to the current buffer's
// encoding when they were set in a buffer of the other one; FALSE when the
// pattern holds a character that buffer cannot hold (it cannot match there;
// both texts are kept as they were).
Status align_search_texts();
// Rebuilds the reversed pattern, the match lengths and the jump tables.
void set_jump_tables(const char* pattern);
// The current buffer's EXACT and MAGIC modes.
bool exact_mode();
bool magic_mode();
// Character comparison honouring EXACT mode of the current buffer.
bool chars_match(int a, int b);
// The plain scanner; leaves point at the end or start of the match.
Status scan_plain(const char* pattern, int direction, int where);
// Steps position one character and returns the character passed over
// (13 for a line end).
int next_char(Position& position, int direction);
bool at_search_boundary(const Line* line, int32_t offset, int direction);
// Searches a UTF-8 buffer for the literal characters of forward (length
// bytes, in reading order), folding by character: the plain scan's route
// for letters beyond ASCII.
Status scan_characters(const unsigned char* forward, int32_t length, int direction, int where);
// Bytes from one position to a later one, a line break counting one.
int32_t match_distance(const Position& from, const Position& to);
// Keeps a copy of the last match ($match).
void save_match();
// The text a replacement puts in place of the match: text, or the
// compiled replacement's pieces in MAGIC mode.
std::string replacement_for_match(const char* text, bool use_pattern_replacement);
// Deletes length characters at point and inserts text (or the compiled
// replacement in MAGIC mode).
Status delete_and_insert(int32_t length, const char* text, bool use_pattern_replacement);
// Copies text for the message line; FALSE when it had to be cut.
bool expand_for_display(const char* text, char* out, int room);

// The saved search texts ($search, $replace, $match).
const char* search_pattern();
// The pattern backwards, for backward plain scans.
const char* reversed_search_pattern();
// Sets the pattern, rebuilds the jump tables and clears the compiled forms.
void set_search_pattern(const char* text);
const char* replacement_text();
void set_replacement_text(const char* text);
const char* match_text();   // empty when there is none
// $sterm, the key that ends search and string prompts: search_terminator
// in text/settings.h.

// Makes key the next key the command loop reads.
void push_back_key(int key);
// The key push_back_key holds, taken out (the terminal's own get_char is
// back in place), or -1 when none is held. The lowest key reader serves it
// ahead of a playing keyboard macro and does not record it again: it was
// recorded when first read.
int take_pushed_key();

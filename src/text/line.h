#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "text/line_record.h"

constexpr int LINE_BLOCK = 16;   // least growth step of a line's capacity
constexpr int KILL_BLOCK = 250;  // bytes in the first kill-buffer chunk
// Each further chunk is twice the one before, up to this: a big kill takes
// one allocation per 64 KB instead of one per 250 bytes. Kept under the
// allocator's mmap threshold, so chunks reuse the memory the killed lines
// gave back instead of asking the kernel for freshly cleared pages.
constexpr int KILL_BLOCK_MAX = 64 << 10;

// One piece of the kill buffer; every chunk but the last is full.
struct KillChunk {
    KillChunk* next;                  // following chunk, none for the last
    int32_t capacity;                 // bytes available in text
    unsigned char text[];             // killed characters, 0x0D for a line break
};

// A position in a buffer's text. The header line at offset 0 is the end.
struct Position {
    Line* line;
    int32_t offset;
};

// Allocates a line of capacity and length n; writes the out-of-memory
// message and returns none on failure.
Line* line_alloc(int32_t n);
// Allocates a line of capacity at least n and length n for text read from
// a file: packed into a slab when it is small, else as line_alloc.
Line* line_alloc_packed(int32_t n);
// Whether a line of n bytes read from a file is too long for a slab.
bool line_pool_too_long(int32_t n);
// Whether a line lies in a slab other than the one new lines go into.
bool line_pool_loose(const Line* line);
// Counts a line of n bytes of the file that was stored elsewhere, as
// line_alloc_packed counts the lines it makes.
void line_pool_skip(int32_t n);
// Says that about bytes of a file are about to be read into packed lines
// (0 when the read is over). Slabs the rest of the file will surely fill
// are backed by large pages; the last one is not, so its unused tail costs
// nothing.
void line_pool_expect(int64_t bytes);
// Frees the storage of a line that is not (or no longer) linked, however
// it was allocated. Every line is freed through here, never free().
void line_release(Line* line);
// Frees every slab still held (the lines in them must be gone).
void line_pool_release();
// Links a line that is in no list just before another (before the header
// line: at the end of the buffer).
void line_link_before(Line* line, Line* before);
// A new line holding text, linked last in the list that header heads (a
// buffer no window edits: nothing else moves); false without memory.
bool line_append_text(Line* header, std::string_view text);
// Unlinks and frees a line, first moving every window's and buffer's
// reference to it onto the next line.
void line_free(Line* line);
// Records that the current buffer changed; flags is a window redraw request.
void mark_changed(int flags);
// Inserts n copies of c at point; point moves after them.
Status line_insert(int32_t n, int c);
// Inserts n bytes that hold no line break at point, as one run; point
// moves after them.
Status line_insert_run(const unsigned char* text, int32_t n);
// Inserts n bytes at point, 0x0D as a line break: one run for each stretch
// between line breaks.
Status line_insert_text(const unsigned char* text, int64_t n);
// A stretch of text in several places, as the kill buffer's chunks hold it.
struct TextPiece {
    const unsigned char* text;
    int64_t length;
};
// Inserts the pieces' bytes, which hold no line break, at point as one run,
// then a line break when line_break is set: as line_insert_text of the
// bytes put together, each copied once.
Status line_insert_pieces(const TextPiece* pieces, size_t count, bool line_break);
// Sets the byte at offset of line (not the header) to c, as a change.
void line_put_byte(Line* line, int32_t offset, unsigned char c);
// Inserts a NUL-terminated string at point, 0x0D as a line break.
Status line_insert_string(const char* s);
// Replaces the character at point (the tab rule aside) with c.
Status line_overwrite(int c);
Status line_overwrite_string(const char* s);
// One replacement in the current line: removed bytes from offset (in the
// line as it was) give way to text_length bytes at text_at in the texts.
struct LineSplice {
    int32_t offset;
    int32_t removed;
    int64_t text_at;
    int32_t text_length;
};
// Makes count replacements, in order and apart, in the current line in one
// pass, as deleting and inserting each in turn would; every position
// follows. Point ends after the last inserted text.
Status line_splice(const LineSplice* splices, size_t count, const unsigned char* texts);
// Moves a line of the current buffer that lies in a slab other than the one
// being filled into that one, the same text, every position on it
// following; returns where it now is (the line itself when it stays). A
// whole-buffer replace moves the lines it leaves alone between the ones it
// rebuilds, so that the file's slabs empty and are given back.
Line* line_repack(Line* line);
// Breaks the current line at point.
Status line_newline();
// Deletes n characters forward from point (a line break counts as one),
// appending them to the kill buffer when to_kill is set.
Status line_delete(int32_t n, bool to_kill);
// Joins the next line to the current one.
Status line_join();

// The kill buffer.
void kill_clear();
Status kill_append(int c);
// Appends n bytes in one go (0x0D for a line break).
Status kill_append_run(const unsigned char* text, int64_t n);

// Commands.
Status yank(int flag, int count);

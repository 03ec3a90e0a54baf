#include "text/line.h"

#include <cstdlib>
#include <cstring>

#include "base/user_io.h"
#include "text/text_state.h"
#include "base/utf8.h"
#include "text/buffer.h"
#include "text/characters.h"
#include "text/line_pool.h"
#include "text/line_watch.h"
#include "text/undo.h"
#include "text/window.h"
#include "text/text_fault.h"

namespace {

int32_t round_up_to_block(int32_t n)
{
    return (n + LINE_BLOCK - 1) / LINE_BLOCK * LINE_BLOCK;
}

// The capacity for a line that must hold needed bytes and now holds
// capacity: at least the next block, and at least double, so a line that
// grows by n bytes in any order of inserts costs O(n) in copies.
int32_t grown_capacity(int32_t capacity, int32_t needed)
{
    int64_t c = round_up_to_block(needed);
    int64_t doubled = 2 * static_cast<int64_t>(capacity);
    if (doubled > c)
        c = doubled < INT32_MAX - LINE_BLOCK ? doubled : INT32_MAX - LINE_BLOCK;
    return static_cast<int32_t>(c < needed ? needed : c);
}

// Allocates a line of the given capacity with length n.
Line* allocate_line(int32_t capacity, int32_t n)
{
    Line* line = line_alloc(capacity);
    if (line)
        line->length = n;
    return line;
}

bool view_mode()
{
    Buffer* b = current_buffer();
    return b && (b->modes & MODE_VIEW);
}

// Replaces old_line by new_line in the list of lines.
void link_in_place(Line* old_line, Line* new_line)
{
    new_line->previous = old_line->previous;
    new_line->next = old_line->next;
    old_line->previous->next = new_line;
    old_line->next->previous = new_line;
}

void unlink(Line* line)
{
    line->previous->next = line->next;
    line->next->previous = line->previous;
}

// Applies f(line, offset) to the point and each set mark of a window.
template <typename F>
void each_position(Window* w, F f)
{
    f(w->point_line, w->point_offset, true);
    for (int i = 0; i < NUMBER_OF_MARKS; ++i)
        if (w->mark_lines[i])
            f(w->mark_lines[i], w->mark_offsets[i], false);
}

// The one place a run of text goes into a line: n bytes with no line break
// at point, written by fill(to) where they go. The VIEW check, the changed
// flag and every window's positions are seen to once a run. The history
// records the bytes where they landed, before the line is linked in or its
// length changes, so a run is copied once into the text however many
// pieces it comes from.
template <typename Fill>
Status insert_run(int32_t n, Fill fill)
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    if (n < 0)
        return FALSE;
    // Inserting nothing must not make an empty line at the end of the buffer.
    if (n == 0)
        return TRUE;
    Window* cw = current_window();
    Buffer* b = current_buffer();
    Line* L = cw->point_line;
    int32_t o = cw->point_offset;

    if (L == b->header_line) {
        if (o != 0) {
            (void)text_fault(TextFault::InsertBug);
            return FALSE;
        }
        if (n > INT32_MAX - LINE_BLOCK) {
            (void)text_fault(TextFault::OutOfMemory);
            return FALSE;
        }
        Line* line = allocate_line(round_up_to_block(n), n);
        if (!line)
            return FALSE;
        fill(line->text);
        undo_record_insert(b, L, o, line->text, n, 0);
        mark_changed(WFEDIT);
        line_link_before(line, L);
        cw->point_line = line;
        cw->point_offset = n;
        return TRUE;
    }

    Line* line = L;
    if (static_cast<int64_t>(L->length) + n > L->capacity) {
        if (static_cast<int64_t>(L->length) + n > INT32_MAX - LINE_BLOCK) {
            (void)text_fault(TextFault::OutOfMemory);
            return FALSE;
        }
        line = allocate_line(grown_capacity(L->capacity, L->length + n), L->length + n);
        if (!line)
            return FALSE;
        std::memcpy(line->text, L->text, static_cast<size_t>(o));
        std::memcpy(line->text + o + n, L->text + o, static_cast<size_t>(L->length - o));
        fill(line->text + o);
        undo_record_insert(b, L, o, line->text + o, n, 0);
        mark_changed(WFEDIT);
        link_in_place(L, line);
        undo_line_replaced(b, L, line);
    } else {
        line_note_change(L, o);
        std::memmove(L->text + o + n, L->text + o, static_cast<size_t>(L->length - o));
        fill(L->text + o);
        undo_record_insert(b, L, o, L->text + o, n, 0);
        mark_changed(WFEDIT);
        L->length += n;
    }

    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == L)
            w->top_line = line;
        if (w->point_line == L) {
            w->point_line = line;
            if (w == cw || w->point_offset > o)
                w->point_offset += n;
        }
        for (int i = 0; i < NUMBER_OF_MARKS; ++i)
            if (w->mark_lines[i] == L) {
                w->mark_lines[i] = line;
                if (w->mark_offsets[i] > o)
                    w->mark_offsets[i] += n;
            }
    }
    if (line != L)
        line_release(L);
    return TRUE;
}

// Writers of a run's bytes: copied from one place, from pieces, or n copies
// of one byte.
auto copy_of(const unsigned char* text, int32_t n)
{
    return [=](unsigned char* to) { std::memcpy(to, text, static_cast<size_t>(n)); };
}

auto copies_of(int c, int32_t n)
{
    return [=](unsigned char* to) {
        std::memset(to, static_cast<unsigned char>(c), static_cast<size_t>(n));
    };
}

auto copy_of_pieces(const TextPiece* pieces, size_t count)
{
    return [=](unsigned char* to) {
        for (size_t i = 0; i < count; ++i) {
            std::memcpy(to, pieces[i].text, static_cast<size_t>(pieces[i].length));
            to += pieces[i].length;
        }
    };
}

// Overwrites the whole UTF-8 character at point (the tab rule aside) with
// the n bytes of another.
Status overwrite_utf8_character(const unsigned char* bytes, int n)
{
    Window* cw = current_window();
    Line* L = cw->point_line;
    int32_t o = cw->point_offset;
    if (L != current_buffer()->header_line && o < L->length &&
        (L->text[o] != '\t' || o % 8 == 7)) {
        Status status = line_delete(character_length(L, o, Encoding::Utf8), false);
        if (status != TRUE)
            return status;
    }
    for (int k = 0; k < n; ++k) {
        Status status = line_insert(1, bytes[k]);
        if (status != TRUE)
            return status;
    }
    return TRUE;
}

Status overwrite_string(const char* s)
{
    Buffer* b = current_buffer();
    if (b && b->encoding == Encoding::Utf8) {
        // One whole character over one whole character.
        const auto* p = reinterpret_cast<const unsigned char*>(s);
        int32_t left = static_cast<int32_t>(std::strlen(s));
        while (left > 0) {
            Utf8Char c = utf8_decode(p, left > 4 ? 4 : left);
            Status status = *p == '\r' ? line_newline() : overwrite_utf8_character(p, c.length);
            if (status != TRUE) {
                (void)text_fault(TextFault::NotOverwritten);
                return status;
            }
            p += c.length;
            left -= c.length;
        }
        return TRUE;
    }
    for (; *s; ++s) {
        int c = static_cast<unsigned char>(*s);
        Status status = c == '\r' ? line_newline() : line_overwrite(c);
        if (status != TRUE) {
            (void)text_fault(TextFault::NotOverwritten);
            return status;
        }
    }
    return TRUE;
}

} // namespace

void line_link_before(Line* line, Line* before)
{
    line->next = before;
    line->previous = before->previous;
    before->previous->next = line;
    before->previous = line;
}

bool line_append_text(Line* header, std::string_view text)
{
    Line* line = line_alloc(static_cast<int32_t>(text.size()));
    if (!line)
        return false;
    std::memcpy(line->text, text.data(), text.size());
    line_link_before(line, header);
    return true;
}

Line* line_alloc(int32_t n)
{
    if (n < 0)
        n = 0;
    if (Line* spare = line_pool_take_spare(n))
        return spare;
    void* block = std::malloc(LINE_OWN_LEAD + static_cast<size_t>(n));
    if (!block) {
        (void)text_fault(TextFault::OutOfMemory);
        return nullptr;
    }
    return line_in_block(block, n, n);
}

void line_free(Line* line)
{
    undo_record_line_free(current_buffer(), line);
    Line* next = line->next;
    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == line)
            w->top_line = next;
        each_position(w, [&](Line*& l, int32_t& o, bool) {
            if (l == line) {
                l = next;
                o = 0;
            }
        });
    }
    for (Buffer* b = g_text.buffer_list; b; b = b->next) {
        if (b->window_count != 0)
            continue;
        if (b->point_line == line) {
            b->point_line = next;
            b->point_offset = 0;
        }
        for (int i = 0; i < NUMBER_OF_MARKS; ++i)
            if (b->mark_lines[i] == line) {
                b->mark_lines[i] = next;
                b->mark_offsets[i] = 0;
            }
    }
    unlink(line);
    line_release(line);
}

void mark_changed(int flags)
{
    Buffer* b = current_buffer();
    if (!b)
        return;
    if (b->window_count > 1)
        flags = WFHARD;
    // Before the flag goes up: whether the text was the saved one.
    undo_prepare(b);
    if (!(b->flags & BUFFER_CHANGED)) {
        b->flags |= BUFFER_CHANGED;
        flags |= WFMODE;
    }
    for (Window* w = g_text.window_list; w; w = w->next)
        if (w->buffer == b)
            w->flags |= flags;
}

Status line_insert(int32_t n, int c)
{
    return insert_run(n, copies_of(c, n));
}

Status line_insert_run(const unsigned char* text, int32_t n)
{
    return insert_run(n, copy_of(text, n));
}

void line_put_byte(Line* line, int32_t offset, unsigned char c)
{
    undo_record_put(current_buffer(), line, offset, c);
    line_note_change(line, offset);
    line->text[offset] = c;
}

namespace {

// A whole line, its break included, put in at the start of the point line:
// as inserting the text there and breaking the line after it would leave
// things, with the text copied once.
template <typename Fill>
Status insert_whole_line(int32_t n, Fill fill)
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    Window* cw = current_window();
    Line* L = cw->point_line;
    Line* M = line_alloc_packed(n);
    if (!M)
        return FALSE;
    fill(M->text);
    undo_record_line_insert(current_buffer(), L, M->text, n);
    mark_changed(WFHARD);
    line_link_before(M, L);
    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == L)
            w->top_line = M;
        // Other positions at the start stay before the inserted text, on
        // the first half of the broken line.
        each_position(w, [&](Line*& l, int32_t& off, bool is_point) {
            if (l == L && off == 0 && n > 0 && !(is_point && w == cw))
                l = M;
        });
    }
    return TRUE;
}

// A whole line, its break included, put in at the end of the buffer: as
// inserting the text there and breaking the line after it would leave
// things (point on an empty last line), without copying the text again
// into the first half of the break.
template <typename Fill>
Status append_whole_line(int32_t n, Fill fill)
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    if (n > INT32_MAX - LINE_BLOCK) {
        (void)text_fault(TextFault::OutOfMemory);
        return FALSE;
    }
    Window* cw = current_window();
    Buffer* b = current_buffer();
    Line* header = b->header_line;
    Line* M = line_alloc_packed(n);
    if (!M)
        return FALSE;
    Line* E = line_alloc(0);
    if (!E) {
        line_release(M);
        return FALSE;
    }
    fill(M->text);
    // The history sees what the insert and the break would show it: the
    // text as a line of its own at the end, then its break, with the line
    // after the break where the broken line lay.
    undo_record_insert(b, header, 0, M->text, n, 0);
    mark_changed(WFEDIT);
    E->length = 0;
    line_link_before(E, header);
    undo_record_break(b, E, n);
    mark_changed(WFHARD);
    line_link_before(M, E);
    cw->point_line = E;
    cw->point_offset = 0;
    return TRUE;
}

// n bytes that hold no line break, and a break after them when line_break
// is set, put in at point by the cheapest way that leaves the same text.
template <typename Fill>
Status put_stretch(int32_t n, Fill fill, bool line_break)
{
    Window* cw = current_window();
    Line* header = current_buffer()->header_line;
    if (line_break && cw->point_offset == 0 && cw->point_line != header)
        return insert_whole_line(n, fill);
    if (line_break && cw->point_line == header && n > 0)
        return append_whole_line(n, fill);
    Status status = insert_run(n, fill);
    if (status == TRUE && line_break)
        status = line_newline();
    return status;
}

} // namespace

Status line_insert_text(const unsigned char* text, int64_t n)
{
    const unsigned char* end = text + n;
    while (text < end) {
        const auto* cr = static_cast<const unsigned char*>(
            std::memchr(text, '\r', static_cast<size_t>(end - text)));
        const unsigned char* stop = cr ? cr : end;
        if (stop - text > INT32_MAX) {
            (void)text_fault(TextFault::OutOfMemory);
            return FALSE;
        }
        auto length = static_cast<int32_t>(stop - text);
        Status status = put_stretch(length, copy_of(text, length), cr != nullptr);
        if (status != TRUE)
            return status;
        text = cr ? cr + 1 : end;
    }
    return TRUE;
}

Status line_insert_pieces(const TextPiece* pieces, size_t count, bool line_break)
{
    int64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += pieces[i].length;
    if (total > INT32_MAX - LINE_BLOCK) {
        (void)text_fault(TextFault::OutOfMemory);
        return FALSE;
    }
    return put_stretch(static_cast<int32_t>(total), copy_of_pieces(pieces, count), line_break);
}

Status line_insert_string(const char* s)
{
    if (!s)
        return TRUE;
    Status status = line_insert_text(reinterpret_cast<const unsigned char*>(s),
                                     static_cast<int64_t>(std::strlen(s)));
    if (status != TRUE)
        (void)text_fault(TextFault::NotInserted);
    return status;
}

Status line_overwrite(int c)
{
    if (current_buffer()->encoding == Encoding::Utf8) {
        unsigned char byte = static_cast<unsigned char>(c);
        return overwrite_utf8_character(&byte, 1);
    }
    Window* cw = current_window();
    Line* L = cw->point_line;
    int32_t o = cw->point_offset;
    if (L != current_buffer()->header_line && o < L->length &&
        (L->text[o] != '\t' || o % 8 == 7)) {
        Status status = line_delete(1, false);
        if (status != TRUE)
            return status;
    }
    return line_insert(1, c);
}

Status line_overwrite_string(const char* s)
{
    return s ? overwrite_string(s) : TRUE;
}

namespace {

// Where a position of the line before line_splice ends: one inside a
// replaced run goes to the start of its text, as a delete and an insert at
// that place leave it.
int32_t spliced_offset(int32_t x, const LineSplice* splices, size_t count)
{
    int64_t delta = 0;
    for (size_t i = 0; i < count && x >= splices[i].offset; ++i) {
        if (x <= splices[i].offset + splices[i].removed)
            return static_cast<int32_t>(splices[i].offset + delta);
        delta += splices[i].text_length - splices[i].removed;
    }
    return static_cast<int32_t>(x + delta);
}

} // namespace

Line* line_repack(Line* L)
{
    if (!line_pool_loose(L))
        return L;
    Line* line = line_alloc_packed(L->length);
    if (!line)
        return L;
    std::memcpy(line->text, L->text, static_cast<size_t>(L->length));
    link_in_place(L, line);
    undo_line_replaced(current_buffer(), L, line);
    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == L)
            w->top_line = line;
        each_position(w, [&](Line*& l, int32_t&, bool) {
            if (l == L)
                l = line;
        });
    }
    line_release(L);
    return line;
}

Status line_splice(const LineSplice* splices, size_t count, const unsigned char* texts)
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    if (count == 0)
        return TRUE;
    Window* cw = current_window();
    Line* L = cw->point_line;
    if (L == current_buffer()->header_line)
        return FALSE;
    int64_t length = L->length;
    int32_t done = 0;
    for (size_t i = 0; i < count; ++i) {
        const LineSplice& sp = splices[i];
        if (sp.offset < done || sp.removed < 0 || sp.text_length < 0 ||
            static_cast<int64_t>(sp.offset) + sp.removed > L->length)
            return FALSE;
        done = sp.offset + sp.removed;
        length += sp.text_length - sp.removed;
    }
    if (length > INT32_MAX - LINE_BLOCK) {
        (void)text_fault(TextFault::OutOfMemory);
        return FALSE;
    }
    auto n = static_cast<int32_t>(length);
    // A line short enough goes into the pool, its size exact: a replace
    // over a whole file rebuilds most lines, and the pool's slabs cost no
    // allocator header; a slab is given back once its old lines are all
    // rebuilt or moved (line_repack).
    Line* line = !line_pool_too_long(n) ? line_alloc_packed(n)
                 : allocate_line(n <= L->capacity ? L->capacity : grown_capacity(L->capacity, n), n);
    if (!line)
        return FALSE;
    undo_record_splice(current_buffer(), L, splices, count, texts);
    mark_changed(WFEDIT);
    unsigned char* to = line->text;
    int32_t from = 0;
    for (size_t i = 0; i < count; ++i) {
        const LineSplice& sp = splices[i];
        std::memcpy(to, L->text + from, static_cast<size_t>(sp.offset - from));
        to += sp.offset - from;
        std::memcpy(to, texts + sp.text_at, static_cast<size_t>(sp.text_length));
        to += sp.text_length;
        from = sp.offset + sp.removed;
    }
    std::memcpy(to, L->text + from, static_cast<size_t>(L->length - from));
    // Everything after the last replaced run follows the last text.
    int32_t after_last = n - (L->length - from);
    link_in_place(L, line);
    undo_line_replaced(current_buffer(), L, line);
    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == L)
            w->top_line = line;
        each_position(w, [&](Line*& l, int32_t& off, bool is_point) {
            if (l != L)
                return;
            l = line;
            off = is_point && w == cw ? after_last : spliced_offset(off, splices, count);
        });
    }
    line_release(L);
    return TRUE;
}

Status line_newline()
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    Window* cw = current_window();
    Line* L = cw->point_line;
    int32_t o = cw->point_offset;
    undo_record_break(current_buffer(), L, o);
    mark_changed(WFHARD);
    Line* M = line_alloc(o);
    if (!M) {
        undo_forget(current_buffer());
        return FALSE;
    }
    std::memcpy(M->text, L->text, static_cast<size_t>(o));
    line_note_change(L, 0);
    std::memmove(L->text, L->text + o, static_cast<size_t>(L->length - o));
    L->length -= o;
    line_link_before(M, L);
    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == L)
            w->top_line = M;
        each_position(w, [&](Line*& l, int32_t& off, bool) {
            if (l != L)
                return;
            if (off < o)
                l = M;
            else
                off -= o;
        });
    }
    return TRUE;
}

Status line_delete(int32_t n, bool to_kill)
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    Window* cw = current_window();
    Buffer* b = current_buffer();
    undo_expect_removed(b, cw->point_line, cw->point_offset, n);
    while (n > 0) {
        Line* L = cw->point_line;
        int32_t o = cw->point_offset;
        if (L == b->header_line)
            return FALSE;
        int32_t chunk = L->length - o;
        if (chunk > n)
            chunk = n;
        if (o == 0 && L->length < n && L->next != b->header_line) {
            // A whole line and its break: the line goes as it is, which
            // leaves the text and every position as deleting its text and
            // joining the next line to it would, without copying that line.
            mark_changed(WFHARD);
            if (to_kill && (kill_append_run(L->text, L->length) != TRUE || kill_append('\r') != TRUE))
                return FALSE;
            n -= L->length + 1;
            line_free(L);
            continue;
        }
        if (chunk == 0) {
            mark_changed(WFHARD);
            if (line_join() != TRUE)
                return FALSE;
            if (to_kill && kill_append('\r') != TRUE)
                return FALSE;
            --n;
            continue;
        }
        // The one place a run of text leaves a line.
        undo_record_delete(b, L, o, chunk);
        mark_changed(WFEDIT);
        if (to_kill && kill_append_run(L->text + o, chunk) != TRUE)
            return FALSE;
        line_note_change(L, o);
        std::memmove(L->text + o, L->text + o + chunk,
                     static_cast<size_t>(L->length - o - chunk));
        L->length -= chunk;
        for (Window* w = g_text.window_list; w; w = w->next)
            each_position(w, [&](Line*& l, int32_t& off, bool) {
                if (l == L && off >= o)
                    off = off - chunk < o ? o : off - chunk;
            });
        n -= chunk;
    }
    return TRUE;
}

Status line_join()
{
    if (view_mode())
        return text_fault(TextFault::ReadOnly);
    Buffer* b = current_buffer();
    Line* L = current_window()->point_line;
    // The end of the buffer has no line break to delete.
    if (L == b->header_line)
        return FALSE;
    Line* N = L->next;
    if (N == b->header_line) {
        if (L->length == 0)
            line_free(L);
        return TRUE;
    }
    if (L->capacity - L->length >= N->length) {
        undo_record_join(b, L);
        line_note_change(L, L->length);
        std::memcpy(L->text + L->length, N->text, static_cast<size_t>(N->length));
        for (Window* w = g_text.window_list; w; w = w->next) {
            if (w->top_line == N)
                w->top_line = L;
            each_position(w, [&](Line*& l, int32_t& off, bool) {
                if (l == N) {
                    l = L;
                    off += L->length;
                }
            });
        }
        L->length += N->length;
        unlink(N);
        line_release(N);
        return TRUE;
    }
    if (static_cast<int64_t>(L->length) + N->length > INT32_MAX) {
        (void)text_fault(TextFault::OutOfMemory);
        return FALSE;
    }
    Line* J = line_alloc(L->length + N->length);
    if (!J)
        return FALSE;
    undo_record_join(b, L);
    std::memcpy(J->text, L->text, static_cast<size_t>(L->length));
    std::memcpy(J->text + L->length, N->text, static_cast<size_t>(N->length));
    J->previous = L->previous;
    J->next = N->next;
    L->previous->next = J;
    N->next->previous = J;
    for (Window* w = g_text.window_list; w; w = w->next) {
        if (w->top_line == L || w->top_line == N)
            w->top_line = J;
        each_position(w, [&](Line*& l, int32_t& off, bool) {
            if (l == L) {
                l = J;
            } else if (l == N) {
                l = J;
                off += L->length;
            }
        });
    }
    undo_line_replaced(b, L, J);
    line_release(L);
    line_release(N);
    return TRUE;
}


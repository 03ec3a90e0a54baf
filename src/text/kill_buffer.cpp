#include "text/kill_buffer.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/user_io.h"
#include "text/text_state.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/moved_text.h"
#include "text/undo.h"
#include "text/window.h"
#include "text/text_fault.h"

namespace {

TextState& state() { return g_text; }

// Bytes used in a chunk: the last one may be partly filled.
int chunk_used(const KillChunk* chunk)
{
    return chunk->next ? chunk->capacity : state().kill_used;
}

KillChunk* chunk_alloc(int32_t capacity)
{
    void* p = ::operator new(sizeof(KillChunk) + static_cast<size_t>(capacity), std::nothrow);
    if (!p)
        return nullptr;
    auto* chunk = static_cast<KillChunk*>(p);
    chunk->next = nullptr;
    chunk->capacity = capacity;
    return chunk;
}

} // namespace

void kill_clear()
{
    KillChunk* chunk = state().kill_head;
    while (chunk) {
        KillChunk* next = chunk->next;
        ::operator delete(chunk);
        chunk = next;
    }
    state().kill_head = state().kill_tail = nullptr;
    state().kill_used = KILL_BLOCK;
    ++state().kill_changes;
}

Status kill_append(int c)
{
    const auto byte = static_cast<unsigned char>(c);
    return kill_append_run(&byte, 1);
}

Status kill_append_run(const unsigned char* text, int64_t n)
{
    TextState& s = state();
    ++s.kill_changes;
    if (!s.kill_head)
        s.kill_encoding = current_buffer() ? current_buffer()->encoding : Encoding::CodePage;
    while (n > 0) {
        if (!s.kill_tail || s.kill_used >= s.kill_tail->capacity) {
            int32_t capacity = KILL_BLOCK;
            if (s.kill_tail)
                capacity = s.kill_tail->capacity < KILL_BLOCK_MAX / 2
                               ? s.kill_tail->capacity * 2 : KILL_BLOCK_MAX;
            auto* chunk = chunk_alloc(capacity);
            if (!chunk) {
                (void)text_fault(TextFault::OutOfMemory);
                return FALSE;
            }
            if (s.kill_tail)
                s.kill_tail->next = chunk;
            else
                s.kill_head = chunk;
            s.kill_tail = chunk;
            s.kill_used = 0;
        }
        int64_t room = s.kill_tail->capacity - s.kill_used;
        int64_t k = n < room ? n : room;
        std::memcpy(s.kill_tail->text + s.kill_used, text, static_cast<size_t>(k));
        s.kill_used += static_cast<int>(k);
        text += k;
        n -= k;
    }
    return TRUE;
}

std::string kill_text()
{
    std::string text;
    for (const KillChunk* chunk = state().kill_head; chunk; chunk = chunk->next)
        text.append(reinterpret_cast<const char*>(chunk->text),
                    static_cast<size_t>(chunk_used(chunk)));
    return text;
}

int64_t kill_size()
{
    int64_t n = 0;
    for (const KillChunk* chunk = state().kill_head; chunk; chunk = chunk->next)
        n += chunk_used(chunk);
    return n;
}

namespace {

// Inserts the kill buffer once: each stretch between line breaks as one
// run, its pieces in the chunks it crosses copied straight into the text.
Status yank_once(std::vector<TextPiece>& pieces)
{
    pieces.clear();
    for (const KillChunk* chunk = state().kill_head; chunk; chunk = chunk->next) {
        const unsigned char* p = chunk->text;
        const unsigned char* end = p + chunk_used(chunk);
        while (p < end) {
            const auto* cr = static_cast<const unsigned char*>(
                std::memchr(p, '\r', static_cast<size_t>(end - p)));
            const unsigned char* stop = cr ? cr : end;
            if (stop > p)
                pieces.push_back({p, stop - p});
            if (!cr)
                break;
            if (line_insert_pieces(pieces.data(), pieces.size(), true) != TRUE)
                return FALSE;
            pieces.clear();
            p = cr + 1;
        }
    }
    if (!pieces.empty() && line_insert_pieces(pieces.data(), pieces.size(), false) != TRUE)
        return FALSE;
    return TRUE;
}

bool kill_ends_in_line_break()
{
    const TextState& s = state();
    return s.kill_tail && s.kill_used > 0 && s.kill_tail->text[s.kill_used - 1] == '\r';
}

} // namespace

Status yank(int, int count)
{
    Buffer* b = current_buffer();
    if (b && (b->modes & MODE_VIEW))
        return text_fault(TextFault::ReadOnly);
    if (count < 0)
        return FALSE;
    if (!state().kill_head || count == 0)
        return TRUE;
    Window* w = current_window();
    // Every line of the buffer ends in a line break. Yanked at the end of
    // the buffer, text that ends in one is whole lines: its last break ends
    // the last line instead of starting an empty one, so killing the whole
    // buffer and yanking it back gives the same lines (and the same file).
    bool at_end = w->point_line == b->header_line;
    std::vector<TextPiece> pieces;
    if (b && b->encoding != state().kill_encoding) {
        // Killed in a buffer of the other encoding: the characters, not the
        // bytes, come over, or nothing does.
        std::string text;
        if (convert_moved_text(kill_text(), state().kill_encoding, text, '\r') != TRUE)
            return FALSE;
        while (count-- > 0)
            if (line_insert_text(reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int64_t>(text.size())) != TRUE)
                return FALSE;
    } else {
        undo_expect_inserted(b, kill_size() * count);
    }
    while (count-- > 0)
        if (yank_once(pieces) != TRUE)
            return FALSE;
    Line* last = w->point_line;
    if (at_end && kill_ends_in_line_break() && last->next == b->header_line &&
        last->length == 0 && w->point_offset == 0)
        line_free(last);
    // A window that showed only the end of the buffer would show nothing
    // of the yanked lines: frame them above point.
    if (at_end && w->top_line == b->header_line && b->header_line->next != b->header_line)
        w->flags |= WFFORCE;
    return TRUE;
}


Encoding kill_encoding() { return state().kill_encoding; }

uint64_t kill_generation() { return state().kill_changes; }

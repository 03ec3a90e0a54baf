#include "text/kill_buffer.h"

#include <new>

#include "command/command_loop.h"
#include "command/commands.h"
#include "editor_state.h"
#include "screen/message_line.h"
#include "screen/messages.h"
#include "text/buffer.h"
#include "text/moved_text.h"
#include "text/line.h"

namespace {

TextState& state() { return g_editor.text; }

// Bytes used in a chunk: the last one may be partly filled.
int chunk_used(const KillChunk* chunk)
{
    return chunk->next ? KILL_BLOCK : state().kill_used;
}

} // namespace

void kill_clear()
{
    KillChunk* chunk = state().kill_head;
    while (chunk) {
        KillChunk* next = chunk->next;
        delete chunk;
        chunk = next;
    }
    state().kill_head = state().kill_tail = nullptr;
    state().kill_used = KILL_BLOCK;
}

Status kill_append(int c)
{
    TextState& s = state();
    if (!s.kill_head)
        s.kill_encoding = current_buffer() ? current_buffer()->encoding : Encoding::CodePage;
    if (s.kill_used >= KILL_BLOCK) {
        auto* chunk = new (std::nothrow) KillChunk;
        if (!chunk) {
            message_write(msg(Msg::OutOfMemory));
            return FALSE;
        }
        chunk->next = nullptr;
        if (s.kill_tail)
            s.kill_tail->next = chunk;
        else
            s.kill_head = chunk;
        s.kill_tail = chunk;
        s.kill_used = 0;
    }
    s.kill_tail->text[s.kill_used++] = static_cast<unsigned char>(c);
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

Status yank(int, int count)
{
    Buffer* b = current_buffer();
    if (b && (b->modes & MODE_VIEW))
        return report_read_only();
    if (count < 0)
        return FALSE;
    if (!state().kill_head)
        return TRUE;
    if (b && b->encoding != state().kill_encoding) {
        // Killed in a buffer of the other encoding: the characters, not the
        // bytes, come over, or nothing does.
        std::string text;
        if (convert_moved_text(kill_text(), state().kill_encoding, text, '\r') != TRUE)
            return FALSE;
        while (count-- > 0)
            if (insert_moved_text(text) != TRUE)
                return FALSE;
        return TRUE;
    }
    while (count-- > 0) {
        for (const KillChunk* chunk = state().kill_head; chunk; chunk = chunk->next) {
            int used = chunk_used(chunk);
            for (int i = 0; i < used; ++i) {
                int c = chunk->text[i];
                Status status = c == '\r' ? line_newline() : line_insert(1, c);
                if (status != TRUE)
                    return FALSE;
            }
        }
    }
    return TRUE;
}

Status insert_space(int flag, int count)
{
    // A negative count inserts nothing: there is no sensible meaning.
    if (count < 0)
        return FALSE;
    Status status = line_insert(count, ' ');
    if (status != TRUE)
        return status;
    return backward_character(flag, count);
}

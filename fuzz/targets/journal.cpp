#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editor_state.h"
#include "files/file_commands.h"
#include "files/recovery.h"
#include "fuzz_editor.h"
#include "fuzz_targets.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo.h"

namespace {

const std::string kBase = "one\ntwo\nthree\n\nfive \xe1\x88\x80\t\n";

// A private directory for the run (in memory when the machine has it), the
// file the journals apply to, and the journal beside it; gone at the end.
struct Scratch {
    std::string dir;
    std::string file;
    std::string journal;
    ~Scratch()
    {
        std::error_code ignored;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ignored);
    }
};

const Scratch& scratch()
{
    static Scratch s;
    static bool tried = false;
    if (tried)
        return s;
    tried = true;
    char name[] = "/dev/shm/ovrel-fuzz-XXXXXX";
    char* d = ::mkdtemp(name);
    if (!d) {
        std::strcpy(name, "/tmp/ovrel-fuzz-XXXXXX");
        d = ::mkdtemp(name);
    }
    if (!d)
        return s;
    s.dir = d;
    s.file = s.dir + "/base.txt";
    s.journal = recovery_path_beside(s.file);
    if (!fuzz_put_file(s.file, kBase))
        s.dir.clear();
    return s;
}

// Whether the buffer's lines are linked both ways, each length in bounds.
bool lines_sound(const Buffer* b)
{
    const Line* header = b->header_line;
    for (const Line* l = header->next; l != header; l = l->next) {
        if (l->next->previous != l || l->length < 0 || l->length > l->capacity)
            return false;
    }
    return header->previous->next == header;
}

std::string text_of(const Buffer* b)
{
    std::string out;
    for (const Line* l = b->header_line->next; l != b->header_line; l = l->next) {
        out.append(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
        out += '\n';
    }
    return out;
}

} // namespace

bool fuzz_journal(const uint8_t* data, size_t size)
{
    const Scratch& s = scratch();
    if (s.dir.empty())
        return true;   // the machine, not the editor
    FuzzEditor editor;
    recovery_start();
    ::unlink(s.journal.c_str());
    if (read_into_buffer(s.file.c_str()) != TRUE)
        return false;
    Buffer* b = current_buffer();
    const std::string base = text_of(b);
    // Frames of the input's pieces, each a 2-byte length and its payload:
    // every checksum holds, so the records themselves are what is tried.
    std::string journal = recovery_header(b);
    for (size_t at = 0; at < size;) {
        size_t n = data[at];
        if (at + 1 < size)
            n |= static_cast<size_t>(data[at + 1]) << 8;
        at += 2;
        if (at > size)
            break;
        n = std::min(n, size - at);
        journal += recovery_frame(std::string(reinterpret_cast<const char*>(data) + at, n));
        at += n;
    }
    if (!fuzz_put_file(s.journal, journal))
        return true;
    (void)recovery_apply(s.journal);
    if (!lines_sound(b))
        return false;
    // What was replayed is in the history: undoing it all gives the file back.
    bool undone = true;
    for (int guard = 0; undo_steps_available(b) > 0 && guard < 1000 && undone; ++guard)
        undone = undo(FALSE, 1) == TRUE;
    return undone && lines_sound(b) && text_of(b) == base;
}

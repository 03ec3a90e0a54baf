/*
 * Builds lines, buffers and a window directly, with a terminal table whose operations do nothing.
 * A buffer's lines form a ring closed by its header, so the loops that list, search or free them
 * start after the header and stop on reaching it again. Buffers come in two kinds: loose records,
 * which the caller frees, and ones from buffer_find, which belong to the editor. The fixtures
 * reset the editor before and after each test.
 */
#include "support/hand_built.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor_state.h"
#include "text/undo.h"

namespace {

void quiet() {}
void quiet_int(int) {}
void quiet_move(int, int) {}
void quiet_bool(bool) {}
// Control-G, returned at once on every read, so that code asking for a key does not wait.
int abort_key_code() { return 0x07; }
Status no_resolution(const char*) { return FALSE; }

} // namespace

Line* make_line(const std::string& text)
{
    // The length is not set here: line_alloc must take it from the size it is given.
    Line* line = line_alloc(static_cast<int32_t>(text.size()));
    if (!text.empty())
        std::memcpy(line->text, text.data(), text.size());
    return line;
}

Buffer* make_buffer_records(const char* name, const std::vector<std::string>& lines)
{
    auto* b = new Buffer{};
    // A name too long for the field is cut to fit and still ends in a zero byte.
    std::snprintf(b->name, sizeof b->name, "%s", name);
    Line* header = make_line("");
    b->header_line = header;
    for (const std::string& text : lines) {
        // In a ring, the place before the header is the end, so the lines keep their order.
        line_link_before(make_line(text), header);
    }
    return b;
}

void free_buffer_records(Buffer* buffer)
{
    Line* header = buffer->header_line;
    for (Line* line = header->next; line != header;) {
        // Read before the release, after which the line may no longer be touched.
        Line* next = line->next;
        line_release(line);
        line = next;
    }
    line_release(header);
    undo_release(buffer);  // a test that edits the buffer gave it a history
    delete buffer;
}

Buffer* filled_buffer(const char* name, int flags, const std::vector<std::string>& lines)
{
    // A buffer that already has this name is reused and keeps its lines; the new ones follow them.
    // Lines added before a failure stay in it too.
    Buffer* b = buffer_find(name, true, flags);
    if (b == nullptr)
        return nullptr;
    for (const std::string& text : lines) {
        Line* line = line_alloc(static_cast<int32_t>(text.size()));
        if (line == nullptr)
            return nullptr;
        std::memcpy(line->text, text.data(), text.size());
        line_link_before(line, b->header_line);
    }
    // Without any lines this is the header itself, which is the end of the buffer.
    b->point_line = b->header_line->next;
    b->point_offset = 0;
    return b;
}

// Does not stop at the header: with three lines, n of 3 gives the header and 4 the first line
// again.
Line* nth_line(const Buffer* buffer, int n)
{
    Line* line = buffer->header_line->next;
    while (n-- > 0)
        line = line->next;
    return line;
}

int line_index(const Buffer* buffer, const Line* target)
{
    int i = 0;
    for (Line* l = buffer->header_line->next; l != buffer->header_line; l = l->next, ++i)
        if (l == target)
            return i;
    return -1;
}

std::vector<std::string> buffer_lines(const Buffer* buffer)
{
    std::vector<std::string> out;
    for (Line* l = buffer->header_line->next; l != buffer->header_line; l = l->next)
        out.emplace_back(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
    return out;
}

std::string buffer_text_of(const Buffer* buffer)
{
    std::string text;
    if (!buffer)
        return text;
    const Line* header = buffer->header_line;
    for (const Line* l = header->next; l != header; l = l->next) {
        // The break goes before each line but the first, so "a" and an empty line give "a\n".
        if (l != header->next)
            text += '\n';
        text.append(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
    }
    return text;
}

void set_pc_screen_size(Terminal& t)
{
    t.max_last_row = 49;
    // Rows count from 0, so 24 is the last of 25.
    t.last_row = 24;
    t.max_columns = 80;
    t.columns = 80;
    t.margin = 8;
    t.scroll_size = 64;
}

void install_quiet_terminal(Terminal& t)
{
    set_pc_screen_size(t);
    t.open = t.close = t.key_open = t.key_close = t.flush = quiet;
    t.erase_to_eol = t.erase_page = t.beep = quiet;
    t.get_char = abort_key_code;
    t.put_char = quiet_int;
    t.move = quiet_move;
    t.set_reverse = quiet_bool;
    t.set_resolution = no_resolution;
    t.set_foreground = t.set_background = quiet_int;
}

void EditorStateTest::SetUp()
{
    editor_reset();
    // A copy of the whole table, so a test may overwrite any entry.
    saved_terminal_ = terminal();
}

void EditorStateTest::TearDown()
{
    editor_reset();
    terminal() = saved_terminal_;
}

void MainBufferTest::open_main()
{
    main_ = buffer_find("main", true, 0);
    ASSERT_NE(main_, nullptr);
    auto* w = new Window{};
    w->buffer = main_;
    w->top_line = w->point_line = main_->header_line;
    // The terminal's size must be set before this: a last row of 24 gives 23 rows.
    w->rows = terminal().last_row - 1;
    w->flags = WFMODE | WFHARD;
    main_->window_count = 1;
    set_window_list(w);
    set_current_window(w);
}

void MainBufferTest::go(int line, int32_t offset) const
{
    // Moves the window's point only; the buffer's own point fields stay as they were.
    current_window()->point_line = nth(line);
    current_window()->point_offset = offset;
}

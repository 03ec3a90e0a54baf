#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

#include "command/command_loop.h"
#include "command/editor_port.h"
#include "edit/case_tables.h"
#include "screen/terminal.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

// The editor's buffers and windows without a screen, made once: nothing
// is shown. Its first window.
inline Window* bench_editor()
{
    static Window* w = [] {
        Terminal& term = terminal();
        term.max_last_row = term.last_row = 24;
        term.max_columns = term.columns = 80;
        install_user_port(&editor_port());
        editor_init("main");
        case_tables_init();
        if (!current_window())
            std::abort();
        return current_window();
    }();
    return w;
}

// Adds a line of text at the end of the current buffer, as a file read would.
inline void append_bench_line(const std::string& text)
{
    Buffer* b = current_buffer();
    Line* l = line_alloc(static_cast<int32_t>(text.size()));
    if (!l)
        std::abort();
    std::memcpy(l->text, text.data(), text.size());
    Line* header = b->header_line;
    l->next = header;
    l->previous = header->previous;
    header->previous->next = l;
    header->previous = l;
}

#pragma once
#include <cstdlib>

#include "command/command_loop.h"
#include "command/editor_port.h"
#include "edit/case_tables.h"
#include "screen/terminal.h"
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

// The text and screen primitives that big files and fast typing lean on:
// inserting into a long line, deleting across line breaks, and redrawing a
// full 80x25 screen, on the fake PC (no real terminal is written).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_editor.h"
#include "command/command_loop.h"
#include "command/editor_port.h"
#include "editor_state.h"
#include "platform/host.h"
#include "support/host_fake.h"
#include "screen/display.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

HostFake& host()
{
    static HostFake* h = new HostFake(25, 80);
    return *h;
}

// A fresh editor on the fake PC, its buffer holding lines of the given text.
void fresh_editor()
{
    set_host(&host());
    install_user_port(&editor_port());
    editor_reset();
    terminal_driver_reset();
    if (editor_open(0, nullptr) != TRUE || !current_window())
        std::abort();
}

void point_to_first_line(int32_t offset)
{
    Window* w = current_window();
    w->point_line = w->top_line = current_buffer()->header_line->next;
    w->point_offset = offset;
    w->flags |= WFHARD;
}

std::string sample_text(size_t n)
{
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i % 9 == 0 ? ' ' : i % 5 == 0 ? 0x8e + i % 40 : 'a' + i % 26);
    return s;
}

// One character typed into the middle of a 1 MB line, then taken out again
// so that the line stays the same size.
void insert_in_long_line(benchmark::State& st)
{
    fresh_editor();
    append_bench_line(sample_text(static_cast<size_t>(st.range(0))));
    point_to_first_line(static_cast<int32_t>(st.range(0) / 2));
    for (auto _ : st) {
        if (line_insert(1, 'x') != TRUE)
            st.SkipWithError("insert failed");
        current_window()->point_offset -= 1;
        if (line_delete(1, false) != TRUE)
            st.SkipWithError("delete failed");
    }
    editor_reset();
}

// Deleting a run of characters that crosses line breaks, so that lines are
// joined and freed; the text is put back outside the timing.
void delete_across_lines(benchmark::State& st)
{
    fresh_editor();
    const int lines = 1000;
    for (int i = 0; i < lines; ++i)
        append_bench_line(sample_text(60 + static_cast<size_t>(i % 41)));
    const int32_t span = static_cast<int32_t>(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        // Rebuild the text when too little is left for another deletion.
        int32_t left = 0;
        for (Line* l = current_buffer()->header_line->next; l != current_buffer()->header_line;
             l = l->next)
            left += l->length + 1;
        if (left < span + 200) {
            current_buffer()->flags = 0;
            if (buffer_clear(current_buffer()) != TRUE)
                std::abort();
            for (int i = 0; i < lines; ++i)
                append_bench_line(sample_text(60 + static_cast<size_t>(i % 41)));
        }
        point_to_first_line(10);
        st.ResumeTiming();
        if (line_delete(span, false) != TRUE)
            st.SkipWithError("delete failed");
    }
    editor_reset();
}

// A full redraw of the 80x25 screen over a buffer of 60-100 byte lines.
void redraw_full_screen(benchmark::State& st)
{
    fresh_editor();
    for (int i = 0; i < 200; ++i)
        append_bench_line(sample_text(60 + static_cast<size_t>(i % 41)));
    point_to_first_line(0);
    for (auto _ : st) {
        for (Window* w = current_window(); w; w = nullptr)
            w->flags |= WFHARD | WFMODE;
        if (update_display(true) != TRUE)
            st.SkipWithError("update failed");
    }
    editor_reset();
}

// The redraw after one character typed: only the changed row is rewritten.
void redraw_after_typing(benchmark::State& st)
{
    fresh_editor();
    for (int i = 0; i < 200; ++i)
        append_bench_line(sample_text(60 + static_cast<size_t>(i % 41)));
    point_to_first_line(0);
    (void)update_display(true);
    for (auto _ : st) {
        if (line_insert(1, 'x') != TRUE || update_display(false) != TRUE)
            st.SkipWithError("typing failed");
        current_window()->point_offset -= 1;
        if (line_delete(1, false) != TRUE)
            st.SkipWithError("delete failed");
    }
    editor_reset();
}

BENCHMARK(insert_in_long_line)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(delete_across_lines)->Arg(400)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(redraw_full_screen)->Unit(benchmark::kMicrosecond);
BENCHMARK(redraw_after_typing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

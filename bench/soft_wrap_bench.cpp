// Soft wrap against the sideways scroll it replaces, on the fake PC (80x25,
// nothing written to a real terminal): paging through 100 MB of long
// Amharic lines, and a burst of 5,000 letters typed into the middle of a
// 1 MB line. Arg 0 is $softwrap FALSE, 1 TRUE; each pair is compared.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_editor.h"
#include "command/command_loop.h"
#include "edit/edit_commands.h"
#include "editor_state.h"
#include "platform/host.h"
#include "support/host_fake.h"
#include "screen/display.h"
#include "screen/terminal_driver.h"
#include "screen/wrap_layout.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

HostFake& host()
{
    static HostFake* h = new HostFake(25, 80);
    return *h;
}

void fresh_editor(bool wrap)
{
    set_host(&host());
    editor_reset();
    terminal_driver_reset();
    if (editor_open(0, nullptr) != TRUE || !current_window())
        std::abort();
    current_buffer()->encoding = Encoding::Utf8;
    set_window_wraps(current_window(), wrap);
}

// Amharic words of 2-6 letters, a blank or a word space between them.
std::string amharic_text(size_t bytes, unsigned seed)
{
    static const char* kLetters[] = {"ሰ", "ላ", "ም", "ኢ", "ት", "ዮ", "ጵ", "ያ", "ቋ", "ን",
                                     "መ", "ጽ", "ሐ", "ፍ", "ቤ", "ል", "ጆ", "ች", "ሀ", "ገ"};
    std::string s;
    s.reserve(bytes + 16);
    unsigned r = seed;
    while (s.size() < bytes) {
        r = r * 1103515245u + 12345u;
        int n = 2 + static_cast<int>((r >> 16) % 5);
        for (int k = 0; k < n; ++k)
            s += kLetters[(r >> (k + 3)) % 20];
        s += (r >> 8) % 3 ? "፡" : " ";
    }
    return s;
}

void point_to_top(int32_t offset)
{
    Window* w = current_window();
    w->point_line = w->top_line = current_buffer()->header_line->next;
    w->point_offset = offset;
    w->flags |= WFHARD | WFFORCE;
}

// Screenfuls paged down from the top of 100 MB of 2 KB lines, each drawn:
// the time of one screenful, wrapped (about 9 rows a line) or not.
void page_through_long_lines(benchmark::State& st)
{
    fresh_editor(st.range(0) != 0);
    constexpr size_t TOTAL = 100u << 20;
    constexpr size_t LINE = 2048;
    const std::string line = amharic_text(LINE, 7);
    for (size_t n = 0; n < TOTAL; n += line.size() + 1)
        append_bench_line(line);
    point_to_top(0);
    (void)update_display(true);
    int64_t pages = 0;
    for (auto _ : st) {
        if (current_window()->point_line == current_buffer()->header_line)
            point_to_top(0);  // the end: from the top again
        if (next_page(FALSE, 1) != TRUE || update_display(true) != TRUE)
            st.SkipWithError("paging failed");
        ++pages;
    }
    st.SetItemsProcessed(pages);
    editor_reset();
}

// A fresh editor holding one line of size bytes of Amharic; where the
// character at its middle starts.
int32_t one_line_editor(bool wrap, size_t size)
{
    fresh_editor(wrap);
    append_bench_line(amharic_text(size, 3));
    const Line* line = current_buffer()->header_line->next;
    int32_t middle = line->length / 2;
    while (middle > 0 && (line->text[middle] & 0xC0) == 0x80)
        --middle;  // a character's first byte
    return middle;
}

// Point at offset of the top line and the screen drawn, untimed.
void start_at(benchmark::State& st, int32_t offset)
{
    st.PauseTiming();
    point_to_top(offset);
    (void)update_display(true);
    st.ResumeTiming();
}

// 5,000 Ethiopic letters typed one by one into the middle of a line of
// size bytes, the screen brought up to date after each as the command loop
// does.
void burst_into_line(benchmark::State& st, size_t size)
{
    const int32_t middle = one_line_editor(st.range(0) != 0, size);
    static const unsigned char kLetter[] = {0xE1, 0x88, 0xB0};   // ሰ
    for (auto _ : st) {
        start_at(st, middle);
        for (int k = 0; k < 5000; ++k)
            if (line_insert_run(kLetter, 3) != TRUE || update_display(false) != TRUE)
                st.SkipWithError("typing failed");
    }
    editor_reset();
}

BENCHMARK(page_through_long_lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Into a 1 MB line, and into a line of 60 bytes for comparison.
void burst_into_long_line(benchmark::State& st) { burst_into_line(st, 1u << 20); }
void burst_into_short_line(benchmark::State& st) { burst_into_line(st, 60); }

// Point moved 5,000 characters along the middle of a 1 MB line, one at a
// time, then back, the screen brought up to date after each.
void move_along_long_line(benchmark::State& st)
{
    const int32_t middle = one_line_editor(st.range(0) != 0, 1u << 20);
    for (auto _ : st) {
        start_at(st, middle);
        for (int k = 0; k < 5000; ++k)
            if (forward_character(FALSE, 1) != TRUE || update_display(false) != TRUE)
                st.SkipWithError("moving failed");
        for (int k = 0; k < 5000; ++k)
            if (backward_character(FALSE, 1) != TRUE || update_display(false) != TRUE)
                st.SkipWithError("moving failed");
    }
    editor_reset();
}

BENCHMARK(move_along_long_line)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(burst_into_short_line)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(burst_into_long_line)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

// Spelling with Aspell's Amharic list: spell-buffer on 10 MB of Amharic
// against `aspell -d am list` on the same text, in the same run; a burst of
// 5,000 typed keys and a screenful's scroll with $spell on and off.
//
// The text is made of the list's own words (`aspell -d am dump master |
// aspell -l am expand`), one in twenty with a syllable changed, so that
// nothing large is kept in the repository. Needs aspell and aspell-am.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/utf8.h"
#include "command/command_loop.h"
#include "command/editor_port.h"
#include "edit/edit_commands.h"
#include "edit/spell_commands.h"
#include "editor_state.h"
#include "platform/host.h"
#include "support/host_fake.h"
#include "screen/display.h"
#include "screen/terminal_driver.h"
#include "spell/spell.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

std::vector<std::string> list_words()
{
    std::vector<std::string> words;
    FILE* p = ::popen("aspell -d am dump master | aspell -l am expand", "r");
    if (!p)
        return words;
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        std::size_t at = 0;
        while (at < s.size()) {
            std::size_t end = s.find_first_of(" \n", at);
            if (end == std::string::npos)
                end = s.size();
            if (end > at)
                words.push_back(s.substr(at, end - at));
            at = end + 1;
        }
    }
    ::pclose(p);
    return words;
}

// Amharic lines of list words, one word in twenty misspelled (its last
// syllable moved to another order), a full stop or a comma now and then.
std::vector<std::string> amharic_lines(std::size_t bytes)
{
    static const std::vector<std::string> words = list_words();
    std::vector<std::string> lines;
    if (words.empty())
        return lines;
    std::mt19937 rnd(28);
    std::size_t total = 0;
    while (total < bytes) {
        std::string line;
        int n = 6 + static_cast<int>(rnd() % 8);
        for (int i = 0; i < n; ++i) {
            std::string w = words[rnd() % words.size()];
            if (rnd() % 20 == 0 && w.size() >= 6) {
                // The last syllable's order: the low three bits of its code point.
                unsigned char* last = reinterpret_cast<unsigned char*>(&w[w.size() - 1]);
                *last = static_cast<unsigned char>((*last & ~0x07) | ((*last + 1 + rnd() % 6) & 0x07));
            }
            if (i)
                line += rnd() % 12 == 0 ? "፣ " : " ";
            line += w;
        }
        line += "።";
        total += line.size() + 1;
        lines.push_back(std::move(line));
    }
    return lines;
}

// A fresh editor on the fake terminal, its buffer holding lines as UTF-8.
struct Editor {
    HostFake host{25, 80};
    explicit Editor(const std::vector<std::string>& lines)
    {
        set_host(&host);
        install_user_port(&editor_port());
        editor_reset();
        terminal_driver_reset();
        (void)editor_open(0, nullptr);
        Buffer* b = current_buffer();
        b->encoding = Encoding::Utf8;
        for (const std::string& text : lines) {
            Line* l = line_alloc(static_cast<int32_t>(text.size()));
            if (!l)
                std::abort();
            std::copy(text.begin(), text.end(), l->text);
            line_link_before(l, b->header_line);
        }
        Window* w = current_window();
        w->point_line = w->top_line = b->header_line->next;
        w->point_offset = 0;
        w->flags |= WFHARD;
        (void)update_display(true);
    }
    ~Editor()
    {
        editor_reset();
        terminal_driver_reset();
        set_host(nullptr);
    }
    void spell(bool on)
    {
        if (set_spell_enabled(on) != TRUE)
            std::abort();
        mark_all_windows();
        (void)update_display(true);
    }
};

constexpr std::size_t kBufferBytes = 10 * 1000 * 1000;

const std::string& text_file()
{
    static const std::string path = [] {
        std::string p = "/tmp/ovrel-spell-bench-" + std::to_string(::getpid()) + ".txt";
        std::ofstream out(p, std::ios::binary);
        for (const std::string& l : amharic_lines(kBufferBytes))
            out << l << '\n';
        std::atexit([] { std::remove(text_file().c_str()); });
        return p;
    }();
    return path;
}

// spell-buffer from a cold start: the list opened and every answer asked anew.
void BM_SpellBuffer(benchmark::State& state)
{
    std::vector<std::string> lines = amharic_lines(kBufferBytes);
    Editor e(lines);
    for (auto _ : state) {
        spell_release();
        e.spell(true);
        if (spell_buffer(FALSE, 1) != TRUE)
            state.SkipWithError("spell-buffer failed");
        state.PauseTiming();
        set_current_window(window_list());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_SpellBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same text through `aspell -d am list`, a process of its own.
void BM_AspellList(benchmark::State& state)
{
    const std::string command = "aspell -d am list < " + text_file() + " > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("aspell -d am list failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_AspellList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 5,000 Amharic characters typed one at a time, the screen brought up to date
// after each, with $spell off (0) and on (1): into the first line of a text
// (/x/0, the rest of each line pushed along) or into an empty buffer (/x/1,
// at the end of the line as a new text is written).
void BM_KeyBurst(benchmark::State& state)
{
    std::vector<std::string> lines = amharic_lines(200 * 1000);
    std::string typed;
    for (const std::string& l : lines) {
        typed += l + "\n";
        if (typed.size() > 5000 * 3)
            break;
    }
    std::vector<char32_t> keys;
    for (std::size_t i = 0; i < typed.size() && keys.size() < 5000;) {
        Utf8Char u = utf8_decode(reinterpret_cast<const unsigned char*>(typed.data()) + i,
                                 static_cast<int32_t>(typed.size() - i));
        keys.push_back(u.code == '\n' ? U'\r' : static_cast<char32_t>(u.code));
        i += static_cast<std::size_t>(u.length < 1 ? 1 : u.length);
    }
    Editor e(state.range(1) ? std::vector<std::string>{} : lines);
    e.spell(state.range(0) != 0);
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            (void)buffer_clear(current_buffer());
            current_buffer()->encoding = Encoding::Utf8;
            (void)update_display(true);
            state.ResumeTiming();
        }
        for (char32_t c : keys) {
            if (c == U'\r')
                e.host.push_byte('\r');
            else
                e.host.push_character(c);
            command_loop_pass();
        }
        (void)update_display(true);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
    // What the keys made: a burst that typed nothing would time nothing.
    std::size_t bytes = 0;
    for (const Line* l = current_buffer()->header_line->next; l != current_buffer()->header_line; l = l->next)
        bytes += static_cast<std::size_t>(l->length);
    state.counters["buffer_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KeyBurst)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A screenful down, drawn, through a long Amharic text, with $spell off (0)
// and on (1); the answers carried over from page to page as in use.
void BM_ScrollPage(benchmark::State& state)
{
    std::vector<std::string> lines = amharic_lines(4 * 1000 * 1000);
    Editor e(lines);
    e.spell(state.range(0) != 0);
    for (auto _ : state) {
        if (next_page(FALSE, 1) != TRUE)
            (void)beginning_of_file(FALSE, 1);
        (void)update_display(true);
    }
}
BENCHMARK(BM_ScrollPage)->Arg(0)->Arg(1)->UseRealTime();

// The same with every answer forgotten before each page: the first time
// through a text (the list is asked about every word on the page).
void BM_ScrollPageCold(benchmark::State& state)
{
    std::vector<std::string> lines = amharic_lines(4 * 1000 * 1000);
    Editor e(lines);
    e.spell(state.range(0) != 0);
    for (auto _ : state) {
        if (state.range(0) != 0) {
            state.PauseTiming();
            spell_release();
            e.spell(true);
            state.ResumeTiming();
        }
        if (next_page(FALSE, 1) != TRUE)
            (void)beginning_of_file(FALSE, 1);
        (void)update_display(true);
    }
}
BENCHMARK(BM_ScrollPageCold)->Arg(0)->Arg(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// Search speed over 100 MB of UTF-8 Amharic, the needle near its end, beside
// the same search over 100 MB of code-page text in the same run: the UTF-8
// figures should match the code page's. Needles: ASCII (the byte scanner),
// ASCII with letters that fold with characters beyond it (k, s: the
// character scanner and its skip by first bytes), Ethiopic, and EXACT mode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "bench_editor.h"
#include "command/command_loop.h"
#include "edit/case_tables.h"
#include "editor_state.h"
#include "screen/terminal.h"
#include "search/search.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

constexpr int64_t kTextBytes = 100LL * 1000 * 1000;
constexpr const char* kAsciiNeedle = "NEEDLExyzzyNEEDLE";
constexpr const char* kFoldingNeedle = "NEEDLEksNEEDLE";          // k and s fold with K and ſ
constexpr const char* kEthiopicNeedle = "\u1368\u1369\u1368";   // ፨፩፨: not in the running text

// A small deterministic generator, so every run sees the same text.
struct Lcg {
    uint64_t state = 0x2026122512345678ULL;
    uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
};

// A ring of lines with its own header, swapped into the window's buffer.
struct Text {
    Line* header = nullptr;
    Encoding encoding = Encoding::CodePage;
    int64_t bytes = 0;
};

void append(Text& t, const unsigned char* s, int32_t n)
{
    Line* l = line_alloc(n);
    if (!l)
        std::abort();
    std::memcpy(l->text, s, static_cast<size_t>(n));
    l->previous = t.header->previous;
    l->next = t.header;
    t.header->previous->next = l;
    t.header->previous = l;
    t.bytes += n + 1;
}

Text new_text(Encoding encoding)
{
    Text t;
    t.encoding = encoding;
    t.header = line_alloc(0);
    if (!t.header)
        std::abort();
    t.header->next = t.header->previous = t.header;
    return t;
}

// Words of two to six Ethiopic syllables (three bytes each), blanks between,
// ። at the end of each line; the needles at 98% of the text.
Text amharic()
{
    Text t = new_text(Encoding::Utf8);
    Lcg rng;
    std::vector<std::string> syllables;
    for (int32_t c = 0x1200; c < 0x135A; ++c) {
        unsigned char out[4];
        int n = utf8_encode(c, out);
        syllables.emplace_back(reinterpret_cast<char*>(out), static_cast<size_t>(n));
    }
    bool placed = false;
    while (t.bytes < kTextBytes) {
        std::string line;
        if (!placed && t.bytes > kTextBytes / 100 * 98) {
            line = std::string(kAsciiNeedle) + " " + kFoldingNeedle + " " + kEthiopicNeedle + " ";
            placed = true;
        }
        int words = 5 + static_cast<int>(rng.next() % 5);
        for (int w = 0; w < words; ++w) {
            if (w)
                line += ' ';
            int n = 2 + static_cast<int>(rng.next() % 5);
            for (int k = 0; k < n; ++k)
                line += syllables[rng.next() % syllables.size()];
        }
        line += "\u1362";
        append(t, reinterpret_cast<const unsigned char*>(line.data()), static_cast<int32_t>(line.size()));
    }
    return t;
}

// Lines of 60 to 100 bytes: lower-case letters, blanks and code-page bytes
// 0x80-0xFD, as the code-page file of the whole-process benchmark has.
Text code_page()
{
    Text t = new_text(Encoding::CodePage);
    Lcg rng;
    bool placed = false;
    unsigned char line[160];
    while (t.bytes < kTextBytes) {
        int32_t n = 60 + static_cast<int32_t>(rng.next() % 41);
        for (int32_t i = 0; i < n; ++i) {
            uint32_t r = rng.next() % 100;
            line[i] = r < 15   ? ' '
                      : r < 45 ? static_cast<unsigned char>(0x80 + rng.next() % (0xFD - 0x80 + 1))
                               : static_cast<unsigned char>('a' + rng.next() % 26);
        }
        if (!placed && t.bytes > kTextBytes / 100 * 98) {
            std::memcpy(line + 2, kAsciiNeedle, std::strlen(kAsciiNeedle));
            std::memcpy(line + 40, kFoldingNeedle, std::strlen(kFoldingNeedle));
            placed = true;
        }
        append(t, line, n);
    }
    return t;
}

Window* editor()
{
    return bench_editor();
}

Text& text(Encoding encoding)
{
    editor();
    static Text utf8 = amharic();
    static Text cp = code_page();
    return encoding == Encoding::Utf8 ? utf8 : cp;
}

// Puts the text in the window's buffer, point at its start, modes set.
void use(Text& t, int modes)
{
    Window* w = editor();
    w->buffer->header_line = t.header;
    w->buffer->encoding = t.encoding;
    w->buffer->modes = modes;
    w->point_line = t.header->next;
    w->point_offset = 0;
}

void search(benchmark::State& st, Encoding encoding, const char* needle, int modes, bool found)
{
    Text& t = text(encoding);
    use(t, modes);
    set_search_pattern(needle);
    g_editor.search.pattern_encoding = encoding;
    for (auto _ : st) {
        use(t, modes);
        Status s = scan_plain(search_pattern(), FORWARD, AT_END);
        if ((s == TRUE) != found)
            st.SkipWithError(found ? "needle not found" : "needle found");
    }
    st.SetBytesProcessed(st.iterations() * t.bytes);
}

BENCHMARK_CAPTURE(search, ascii_code_page, Encoding::CodePage, kAsciiNeedle, 0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, ascii_utf8, Encoding::Utf8, kAsciiNeedle, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, folding_code_page, Encoding::CodePage, kFoldingNeedle, 0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, folding_utf8, Encoding::Utf8, kFoldingNeedle, 0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, folding_utf8_exact, Encoding::Utf8, kFoldingNeedle, MODE_EXACT, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, ethiopic_utf8, Encoding::Utf8, kEthiopicNeedle, 0, true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

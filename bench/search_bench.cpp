// Search speed over a 100 MB buffer with the needle near its end, plain and
// MAGIC. "search_bench --write-text=FILE" writes the same text as a file
// (CR LF line ends) for comparing with grep -c (bench/grep_compare.sh).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_editor.h"
#include "command/command_loop.h"
#include "edit/case_tables.h"
#include "screen/terminal.h"
#include "editor_state.h"
#include "search/pattern.h"
#include "search/search.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Counted as text plus one byte for each line end; generation stops at the first line that reaches
// this total, so it can overshoot by up to 100 bytes.
constexpr int64_t kTextBytes = 100LL * 1000 * 1000;
constexpr const char* kNeedle = "qzxjvkwqzxjvkw";
// Matches the same 14 bytes as kNeedle: [j] takes the j, and the dot takes the second q.
constexpr const char* kMagicNeedle = "qzx[j]vkw.zxjvkw";

struct Text {
    Window* window = nullptr;
    int64_t bytes = 0;
    int64_t lines = 0;
};

// A small deterministic generator, so every run sees the same text.
struct Lcg {
    uint64_t state = 0x2026122212345678ULL;
    uint32_t next()
    {
        // The arithmetic wraps modulo 2^64 by design. The low bits of such a generator repeat
        // quickly, so only the top 31 are returned.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
};

// The line comes back unlinked; the caller must put it into a ring.
Line* new_line(const unsigned char* text, int32_t n)
{
    Line* l = line_alloc(n);
    if (!l)
        std::abort();
    std::memcpy(l->text, text, static_cast<size_t>(n));
    return l;
}

// Lines of 60 to 100 bytes: lower-case letters, blanks and code-page bytes
// 0x80-0xFD; the needle once, at 99% of the text.
template <typename Sink>
void generate(Sink&& sink)
{
    // Seeded anew on each call, so the buffer and the file written by --write-text hold the same
    // lines.
    Lcg rng;
    int64_t total = 0;
    bool placed = false;
    unsigned char line[128];
    while (total < kTextBytes) {
        int32_t n = 60 + static_cast<int32_t>(rng.next() % 41);
        for (int32_t i = 0; i < n; ++i) {
            uint32_t r = rng.next() % 100;
            if (r < 15)
                line[i] = ' ';
            else if (r < 45)
                line[i] = static_cast<unsigned char>(0x80 + rng.next() % (0xFD - 0x80 + 1));
            else
                line[i] = static_cast<unsigned char>('a' + rng.next() % 26);
        }
        // Goes into the first line that starts beyond byte 99,000,000. Offsets 10 to 23 are
        // overwritten, which fits because a line has at least 60 bytes.
        if (!placed && total > kTextBytes / 100 * 99) {
            std::memcpy(line + 10, kNeedle, std::strlen(kNeedle));
            placed = true;
        }
        sink(line, n);
        total += n + 1;
    }
}

// Built on the first call and shared by all three benchmarks, which call it before their timed
// loops so that generation is not measured.
Text& text()
{
    static Text* t = [] {
        auto* t = new Text;
        t->window = bench_editor();
        Line* header = t->window->buffer->header_line;
        generate([&](const unsigned char* s, int32_t n) {
            Line* l = new_line(s, n);
            l->previous = header->previous;
            l->next = header;
            // The old last line must be linked to the new one before header->previous moves on, or
            // the way to it is lost.
            header->previous->next = l;
            header->previous = l;
            t->bytes += n + 1;
            ++t->lines;
        });
        return t;
    }();
    return *t;
}

// Every pass needs this, so that each one scans the same stretch of text.
void to_start(Text& t)
{
    t.window->point_line = t.window->buffer->header_line->next;
    t.window->point_offset = 0;
}

void plain(benchmark::State& st)
{
    Text& t = text();
    set_search_pattern(kNeedle);
    for (auto _ : st) {
        to_start(t);
        Status s = scan_plain(search_pattern(), FORWARD, AT_END);
        if (s != TRUE)
            st.SkipWithError("needle not found");
    }
    st.SetBytesProcessed(st.iterations() * t.bytes);
}

void plain_backward(benchmark::State& st)
{
    Text& t = text();
    set_search_pattern("zzqqzzqqzzqq");   // absent: the whole text is scanned
    for (auto _ : st) {
        // The ring's last line is the one before the header; the scan starts behind its final
        // byte.
        t.window->point_line = t.window->buffer->header_line->previous;
        t.window->point_offset = t.window->point_line->length;
        Status s = scan_plain(reversed_search_pattern(), BACKWARD, AT_START);
        // Not finding the pattern is the expected result here, so the status is only kept from
        // being optimized away.
        benchmark::DoNotOptimize(s);
    }
    st.SetBytesProcessed(st.iterations() * t.bytes);
}

void magic(benchmark::State& st)
{
    Text& t = text();
    t.window->buffer->modes = MODE_MAGIC;
    set_search_pattern(kMagicNeedle);
    if (compile_pattern() != TRUE || !use_compiled_pattern()) {
        st.SkipWithError("pattern did not compile");
        return;
    }
    for (auto _ : st) {
        to_start(t);
        Status s = scan_compiled(compiled_pattern(), FORWARD, AT_END);
        if (s != TRUE)
            st.SkipWithError("needle not found");
    }
    st.SetBytesProcessed(st.iterations() * t.bytes);
    // The buffer is shared with the plain benchmarks, so the mode must not stay on after the loop.
    t.window->buffer->modes = 0;
}

BENCHMARK(plain)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_backward)->Unit(benchmark::kMillisecond);
BENCHMARK(magic)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const char* prefix = "--write-text=";
    // Handled before the benchmark library sees the arguments, and only when it is the sole one;
    // no editor is started for it.
    if (argc == 2 && std::strncmp(argv[1], prefix, std::strlen(prefix)) == 0) {
        std::FILE* f = std::fopen(argv[1] + std::strlen(prefix), "wb");
        if (!f)
            return 1;
        generate([&](const unsigned char* s, int32_t n) {
            std::fwrite(s, 1, static_cast<size_t>(n), f);
            std::fputs("\r\n", f);
        });
        // Closing flushes the last buffered bytes, so a failure here also gives exit status 1.
        return std::fclose(f) == 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

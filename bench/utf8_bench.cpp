// The UTF-8 evidence a file's reader gathers from every line: Amharic text,
// code-page text and ASCII, in batches of lines as the reader hands them
// over, and for Amharic also as one span.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "text/encoding_convert.h"

namespace {

constexpr size_t TEXT_BYTES = 8 * 1000 * 1000;

// Lines of words of Ethiopic syllables (three bytes each), blanks between,
// a full stop at the end.
std::vector<std::string> amharic_lines()
{
    std::mt19937 rnd(17);
    std::vector<std::string> lines;
    size_t total = 0;
    while (total < TEXT_BYTES) {
        std::string line;
        int words = 5 + static_cast<int>(rnd() % 5);
        for (int w = 0; w < words; ++w) {
            if (w)
                line += ' ';
            int syllables = 2 + static_cast<int>(rnd() % 5);
            for (int s = 0; s < syllables; ++s) {
                unsigned char out[4];
                int n = utf8_encode(0x1200 + static_cast<int32_t>(rnd() % 0x158), out);
                line.append(reinterpret_cast<char*>(out), static_cast<size_t>(n));
            }
        }
        line += "\xE1\x8D\xA2";
        total += line.size() + 1;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Lines of letters and high bytes, as a code-page text has them.
std::vector<std::string> code_page_lines()
{
    std::mt19937 rnd(17);
    std::vector<std::string> lines;
    size_t total = 0;
    while (total < TEXT_BYTES) {
        std::string line;
        int n = 60 + static_cast<int>(rnd() % 41);
        for (int k = 0; k < n; ++k) {
            unsigned r = rnd() % 3;
            line += static_cast<char>(r == 0 ? 0x80 + rnd() % 0x7E : r == 1 ? ' ' : 'a' + rnd() % 26);
        }
        total += line.size() + 2;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> ascii_lines()
{
    std::vector<std::string> lines(TEXT_BYTES / 80, std::string(79, 'x'));
    return lines;
}

// As the reader does: evidence in batches of lines until it is settled.
void run(benchmark::State& state, const std::vector<std::string>& lines)
{
    int64_t bytes = 0;
    for (const std::string& l : lines)
        bytes += static_cast<int64_t>(l.size());
    for (auto _ : state) {
        Utf8Evidence evidence;
        {
            Utf8EvidenceBatch batch(evidence);
            for (const std::string& l : lines) {
                if (evidence_settled(evidence))
                    break;
                batch.add(reinterpret_cast<const unsigned char*>(l.data()),
                          static_cast<int64_t>(l.size()));
            }
        }
        benchmark::DoNotOptimize(evidence);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_EvidenceAmharic(benchmark::State& state)
{
    static const std::vector<std::string> lines = amharic_lines();
    run(state, lines);
}
BENCHMARK(BM_EvidenceAmharic);

// The same lines joined by line ends into spans of at most state.range(0)
// bytes, as the reader's batches hand them over: what the check itself
// costs, without a call for each line or a copy.
void BM_EvidenceAmharicSpans(benchmark::State& state)
{
    const auto most = static_cast<size_t>(state.range(0));
    std::vector<std::string> spans(1);
    int64_t bytes = 0;
    for (const std::string& l : amharic_lines()) {
        if (spans.back().size() + l.size() + 1 > most)
            spans.emplace_back();
        spans.back() += l + "\n";
        bytes += static_cast<int64_t>(l.size() + 1);
    }
    for (auto _ : state) {
        Utf8Evidence evidence;
        for (const std::string& s : spans)
            add_utf8_evidence(reinterpret_cast<const unsigned char*>(s.data()),
                              static_cast<int64_t>(s.size()), evidence);
        benchmark::DoNotOptimize(evidence);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_EvidenceAmharicSpans)->Arg(32 * 1024)->Arg(16 * 1000 * 1000);

void BM_EvidenceCodePage(benchmark::State& state)
{
    static const std::vector<std::string> lines = code_page_lines();
    run(state, lines);
}
BENCHMARK(BM_EvidenceCodePage);

// One line of a megabyte of code-page text: the reader cannot stop looking
// inside a line, so every byte of it is weighed.
void BM_EvidenceCodePageLine(benchmark::State& state)
{
    static const std::vector<std::string> line = [] {
        std::string all;
        for (const std::string& l : code_page_lines()) {
            all += l;
            if (all.size() >= 1000000)
                break;
        }
        return std::vector<std::string>{all};
    }();
    run(state, line);
}
BENCHMARK(BM_EvidenceCodePageLine);

void BM_EvidenceAscii(benchmark::State& state)
{
    static const std::vector<std::string> lines = ascii_lines();
    run(state, lines);
}
BENCHMARK(BM_EvidenceAscii);

// The whole text checked at once, as utf8_valid does for a conversion.
void BM_ValidAmharic(benchmark::State& state)
{
    static const std::string text = [] {
        std::string all;
        for (const std::string& l : amharic_lines())
            all += l + '\n';
        return all;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(utf8_valid(reinterpret_cast<const unsigned char*>(text.data()),
                                            static_cast<int64_t>(text.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValidAmharic);

} // namespace

BENCHMARK_MAIN();

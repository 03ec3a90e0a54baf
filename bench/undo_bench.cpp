// What keeping the change history costs: the 5,000-key burst and a replace
// over a whole big buffer, each with the history kept (argument 1) and with
// $undolimit 0 (argument 0, nothing recorded); and undoing that replace.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/editor_port.h"
#include "editor_state.h"
#include "platform/host.h"
#include "support/host_fake.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo.h"
#include "text/window.h"

namespace {

HostFake& host()
{
    static HostFake* h = new HostFake(25, 80);
    return *h;
}

// Lines of words, "the" among them, about bytes in all; made once.
const std::vector<std::string>& text_lines(size_t bytes)
{
    static std::vector<std::string> lines;
    if (lines.empty()) {
        std::mt19937 random(19);
        const char* words[] = {"alpha", "beta", "gamma", "the", "river", "stone",
                               "cloud", "the",   "market", "walk", "bright"};
        for (size_t total = 0; total < bytes;) {
            std::string line;
            int n = 6 + static_cast<int>(random() % 7);
            for (int i = 0; i < n; ++i) {
                if (i)
                    line += ' ';
                line += words[random() % 11];
            }
            total += line.size() + 1;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// A fresh editor whose buffer holds the text, point at the top, Latin input.
void fresh_editor(size_t bytes, bool record)
{
    set_host(&host());
    install_user_port(&editor_port());
    editor_reset();
    terminal_driver_reset();
    if (editor_open(0, nullptr) != TRUE || !current_window())
        std::abort();
    g_editor.command.ethiopic_input = 0;
    set_undo_limit(record ? UNDO_LIMIT_DEFAULT : 0);
    Buffer* b = current_buffer();
    Line* header = b->header_line;
    for (const std::string& text : text_lines(bytes)) {
        Line* l = line_alloc(static_cast<int32_t>(text.size()));
        if (!l)
            std::abort();
        std::memcpy(l->text, text.data(), text.size());
        line_link_before(l, header);
    }
    Window* w = current_window();
    w->point_line = w->top_line = header->next;
    w->point_offset = 0;
    w->flags |= WFHARD;
}

void run_keys(const std::string& keys)
{
    host().push_bytes(keys);
    while (!host().input_empty())
        command_loop_pass();
}

const size_t BIG = (std::getenv("OVREL_BENCH_MB") ? std::strtoul(std::getenv("OVREL_BENCH_MB"), nullptr, 10) : 20u) * 1000 * 1000;
const std::string kReplace = "\x1br" "the" "\x1b" "THE" "\x1b";

std::string burst_keys()
{
    std::string one = "the quick brown fox 0123456789 jumps\r";
    std::string all;
    while (all.size() < 5000)
        all += one;
    all.resize(5000);
    return all;
}

void typing_burst(benchmark::State& state)
{
    const std::string keys = burst_keys();
    for (auto _ : state) {
        state.PauseTiming();
        fresh_editor(BIG, state.range(0) != 0);
        state.ResumeTiming();
        run_keys(keys);
    }
}

void replace_whole_buffer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        fresh_editor(BIG, state.range(0) != 0);
        state.ResumeTiming();
        run_keys(kReplace);
    }
}

void undo_whole_buffer_replace(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        fresh_editor(BIG, true);
        run_keys(kReplace);
        if (undo_steps_available(current_buffer()) != 1)
            std::abort();
        state.ResumeTiming();
        run_keys("\x1f");
    }
}

// A shared machine makes wall times wander: to count instructions instead
// (valgrind --tool=callgrind), OVREL_BENCH_ITERATIONS fixes the number of
// runs and OVREL_BENCH_MB the size of the buffer.
int iterations()
{
    const char* fixed = std::getenv("OVREL_BENCH_ITERATIONS");
    return fixed ? std::atoi(fixed) : 0;
}

void configure(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond);
    if (iterations() > 0)
        b->Iterations(iterations());
}

BENCHMARK(typing_burst)->Arg(0)->Arg(1)->Apply(configure);
BENCHMARK(replace_whole_buffer)->Arg(0)->Arg(1)->Apply(configure);
BENCHMARK(undo_whole_buffer_replace)->Apply(configure);

} // namespace

BENCHMARK_MAIN();

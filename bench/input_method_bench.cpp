// A burst of 5,000 typed keys through the whole command loop: the editor's
// own scheme against m17n's am-sera, typing the same words into a UTF-8
// buffer. The two are meant to stay within 20 % of each other.
#include <benchmark/benchmark.h>

#include <string>

#include "command/command_loop.h"
#include "command/editor_port.h"
#include "command/input_method_typing.h"
#include "editor_state.h"
#include "input_method/input_method.h"
#include "platform/host.h"
#include "screen/display.h"
#include "screen/terminal_driver.h"
#include "support/host_fake.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

constexpr int KEYS = 5000;

// The words repeated to KEYS keys, a line broken now and then (Enter).
std::string burst(const std::string& words)
{
    std::string keys;
    while (static_cast<int>(keys.size()) < KEYS) {
        keys += words;
        if (keys.size() % 8 == 0)
            keys += '\r';
    }
    keys.resize(KEYS);
    return keys;
}

void type_burst(benchmark::State& state, const char* method, const std::string& words)
{
    HostFake host(25, 80);
    set_host(&host);
    install_user_port(&editor_port());
    editor_reset();
    terminal_driver_reset();
    (void)editor_open(0, nullptr);
    if (choose_input_method(method) != TRUE) {
        state.SkipWithError("the input method cannot be had");
        set_host(nullptr);
        return;
    }
    current_buffer()->encoding = Encoding::Utf8;
    const std::string keys = burst(words);
    for (auto _ : state) {
        state.PauseTiming();
        (void)buffer_clear(current_buffer());
        current_buffer()->encoding = Encoding::Utf8;
        host.push_bytes(keys);
        state.ResumeTiming();
        while (!host.input_empty())
            command_loop_pass();
        (void)update_display(true);
    }
    state.SetItemsProcessed(state.iterations() * KEYS);
    editor_reset();
    terminal_driver_reset();
    set_host(nullptr);
}

// ሰላም ኢትዮጵያ in each scheme's keys: fifteen keys both.
void BM_OwnScheme(benchmark::State& state) { type_burst(state, "", "selam aitIoPIa "); }
void BM_AmSera(benchmark::State& state) { type_burst(state, "am-sera", "selam ityoP'ya "); }

} // namespace

BENCHMARK(BM_OwnScheme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmSera)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

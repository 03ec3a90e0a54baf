/*
 * Keeps one static fake host for the whole run and resets the editor around each input, clearing
 * queued keys so that none leak into the next.
 */
#include "fuzz_editor.h"

#include <cstdio>
#include <string>

#include "command/command_loop.h"
#include "command/editor_port.h"
#include "editor_state.h"
#include "support/host_fake.h"
#include "screen/terminal_driver.h"

namespace {

HostFake& fake()
{
    static HostFake host(25, 80);
    return host;
}

} // namespace

void fuzz_editor_fresh()
{
    set_host(&fake());
    install_user_port(&editor_port());
    fake().clear_input();
    editor_reset();
    terminal_driver_reset();
    (void)editor_open(0, nullptr);
    fake().clear_starved();
}

void fuzz_editor_release()
{
    editor_reset();
}

bool fuzz_put_file(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // A short write still reaches fclose below, so the file is closed either way; buffered bytes
    // may fail only there.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

void fuzz_editor_queue_aborts(int count)
{
    fake().push_bytes(std::string(static_cast<size_t>(count), '\x07'));
}

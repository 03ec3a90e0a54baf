/*
 * Keeps a plain pointer to the installed host, which whoever installed it must keep alive, and
 * forwards the calls made around a child program; with none installed these do nothing and the
 * pause answers false.
 */
#include "platform/host.h"

#include "platform/font_map.h"

namespace {

Host* g_host = nullptr;

} // namespace

void set_host(Host* host)
{
    g_host = host;
}

Host* current_host()
{
    return g_host;
}

void host_suspend_for_child()
{
    if (g_host)
        g_host->suspend_for_child();
}

void host_resume_after_child()
{
    if (g_host)
        g_host->resume_after_child();
}

bool host_pause_for_child(const char* text)
{
    return g_host && g_host->pause_for_child(text);
}

int Host::display_byte(char32_t cp)
{
    return code_page_byte(ethiopic_font_map(), cp);
}

#include "platform/host.h"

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

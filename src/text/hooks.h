#pragma once
#include "base/status.h"
#include "base/user_io.h"

// The six hooks the macro language binds ($bufhook .. $writehook; Hook is
// in base/user_io.h). The command layer keeps their bindings; the layers
// below run one through the user port without knowing what is bound.
// Runs a hook with flag FALSE and count 1; TRUE under the null port.
Status run_hook(Hook which);

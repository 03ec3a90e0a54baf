#pragma once
#include "base/status.h"

// The six hooks the macro language binds ($bufhook .. $writehook). The
// command layer keeps their bindings and installs the runner; the layers
// below run a hook through it without knowing what is bound.
enum class Hook : int { Buffer, Command, ExitBuffer, Read, Wrap, Write };

// Runs a hook with flag FALSE and count 1; TRUE while no runner is installed.
Status run_hook(Hook which);
void set_hook_runner(Status (*runner)(Hook which));

/*
 * Forwards each hook through one shared, replaceable function pointer.
 */
#include "text/hooks.h"

namespace {
Status (*hook_runner)(Hook) = nullptr;
} // namespace

Status run_hook(Hook which) { return hook_runner ? hook_runner(which) : TRUE; }

// Null uninstalls the runner.
void set_hook_runner(Status (*runner)(Hook which)) { hook_runner = runner; }

/*
 * Forwards each hook to whatever user_port() returns at that moment, handing back its status
 * unchanged.
 */
#include "text/hooks.h"

Status run_hook(Hook which) { return user_port().run_hook(which); }

/*
 * Defines the one shared system state, starting with a zero result.
 */
#include "system/system_state.h"

SystemState g_system;

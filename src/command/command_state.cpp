/*
 * Holds the single command-layer state, built from its default member initialisers.
 */
#include "command/command_state.h"

CommandState g_command;

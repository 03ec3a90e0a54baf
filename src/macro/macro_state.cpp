/*
 * Defines the one MacroState shared by the macro code.
 */
#include "macro/macro_state.h"

MacroState g_macro;

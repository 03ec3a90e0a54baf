/*
 * Holds the single ScreenState, which starts with its default initialisers.
 */
#include "screen/screen_state.h"

ScreenState g_screen;

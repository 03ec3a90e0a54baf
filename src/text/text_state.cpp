/*
 * Defines the one g_text that the text layer's functions share.
 */
#include "text/text_state.h"

TextState g_text;

/*
 * Defines the one shared input-method state object, with no method open.
 */
#include "input_method/input_method_state.h"

InputMethodState g_input_method;

/*
 * Defines the one EditState object that the edit layer's code shares.
 */
#include "edit/edit_state.h"

EditState g_edit;

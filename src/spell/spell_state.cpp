/*
 * Defines the one state object that the spelling code shares.
 */
#include "spell/spell_state.h"

SpellState g_spell;

/*
 * Defines the one shared search state, started from its field initialisers.
 */
#include "search/search_state.h"

SearchState g_search;

/*
 * Declares the search, hunt and replace commands, which share one signature: a flag and a count
 * in, a Status out.
 */
#pragma once
#include "base/status.h"

// The search and replace commands.
Status hunt_backward(int flag, int count);
Status hunt_forward(int flag, int count);
Status incremental_search(int flag, int count);
Status query_replace_string(int flag, int count);
Status replace_string(int flag, int count);
Status reverse_incremental_search(int flag, int count);
Status search_forward(int flag, int count);
Status search_reverse(int flag, int count);

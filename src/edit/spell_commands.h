#pragma once
#include "base/status.h"

// Spelling: suggestions for a word, the misspelled words of a buffer, the
// personal word list.
Status spell_word(int flag, int count);
Status next_misspelling(int flag, int count);
Status previous_misspelling(int flag, int count);
Status spell_buffer(int flag, int count);
Status add_word(int flag, int count);
Status ignore_word(int flag, int count);

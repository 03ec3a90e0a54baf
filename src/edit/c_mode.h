/*
 * Entry points for C-mode typing; newline hands single line breaks to c_mode_newline.
 */
#pragma once
#include "base/status.h"

Status c_mode_newline();
Status insert_closing_fence(int count, int c);
Status insert_hash_mark(int count, int c);
Status flash_matching_fence(int c);

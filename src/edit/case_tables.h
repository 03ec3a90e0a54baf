#pragma once

// The two 256-entry tables that decide every letter and case question.
void case_tables_init();
bool is_lower(int c);
bool is_upper(int c);
bool is_letter(int c);
int to_upper(int c);
int to_lower(int c);

#pragma once
#include <cstdint>

// The kind of a token, decided by its first character.
enum TokenKind : int {
    TOKEN_EMPTY = 0,
    TOKEN_PROMPT = 1,
    TOKEN_BUFFER = 2,
    TOKEN_USER_VARIABLE = 3,
    TOKEN_VARIABLE = 4,
    TOKEN_FUNCTION = 5,
    TOKEN_DIRECTIVE = 6,
    TOKEN_LABEL = 7,
    TOKEN_NUMBER = 8,
    TOKEN_STRING = 9,
    TOKEN_COMMAND = 10,
};

// Numbers are 16-bit and wrap around.
int16_t text_to_number(const char* text);
// The decimal text of n (16-bit), in the shared number area.
const char* number_to_text(int n);
bool text_to_truth(const char* text);
const char* truth_to_text(int flag);
const char* empty_if_none(const char* text);
TokenKind token_kind(const char* token);
// The value of a token, or none (a directive or label, an aborted prompt,
// a buffer read past its end).
const char* evaluate_token(const char* token);

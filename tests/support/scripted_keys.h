#pragma once
// A key source for a Terminal table: raw key values queued by the test and
// given to get_char in order, and a record of the bells and characters the
// editor sent back. A read that finds the queue empty gets the abort key
// and marks the script as starved, so a waiting prompt gives up.
#include <deque>
#include <string>
#include <vector>

#include "base/key_code.h"

struct KeyScript {
    std::deque<int> bytes;
    bool starved = false;   // a key was wanted after the script ran out
    int beeps = 0;
    std::string put;        // characters put through the terminal
};

KeyScript& key_script();

// Terminal operations over key_script().
namespace scripted {
int get_char();
void beep();
void put_char(int c);
void nothing();
void move(int row, int column);
} // namespace scripted

// The bytes a PC keyboard gives for a key: a plain byte, a control byte,
// or 0, the prefix flags and the character; ^X and ESC before prefixed keys.
void raw_bytes(KeyCode key, std::vector<int>& out);

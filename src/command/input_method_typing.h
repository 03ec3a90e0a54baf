#pragma once
#include <string>
#include <vector>

#include "base/key_code.h"
#include "base/status.h"
#include "base/user_io.h"

// Ethiopic input through the m17n method the user chose ($inputmethod), in
// place of the editor's own scheme. What the method commits goes in at
// point; what it is composing is drawn at point by the screen.

// Whether Ethiopic input keys go to a chosen method (never while a keyboard
// macro plays: it holds what was committed, which goes in as it is).
bool input_method_typing();
// A printable key typed with Ethiopic input on: what the method commits is
// inserted; the key to run when the method passes it on as typed, else -1.
// macro_mark: where a recording keyboard macro holds the key's raw bytes.
KeyCode type_input_method_key(KeyCode key, int macro_mark);
// Any other key, before it runs: ^G drops what is being composed (true:
// the key is used up), every other key commits it first.
bool end_composition(KeyCode key, int macro_mark);

// Chooses the method by name, "" for the editor's own scheme; FALSE with a
// message saying why when it cannot be had (the choice before stays).
Status choose_input_method(const char* name);
// The message of the last choice refused, once (empty after a choice that
// held): shown when start-up is done, since what the start-up file said
// gives way to the first file's news.
std::string take_input_method_refusal();

// Keys typed into a string prompt's answer through the method: the answer
// holds what is being composed as plain text until it is committed.
struct AnswerComposition {
    int shown = 0;            // bytes at the answer's end that show the preedit
    std::u32string preedit;   // what is being composed
    bool utf8 = true;         // the answer is UTF-8, else code-page bytes
};
// What a key does to the answer: its last remove bytes go, then each piece
// (the bytes of one character) is added.
struct AnswerChange {
    int remove = 0;
    std::vector<std::string> pieces;
};
// A printable key: false when no method takes keys (the caller goes on as
// before), else the change to make.
bool compose_answer_key(AnswerComposition& composition, KeyCode key, bool utf8, AnswerChange& change);
// Any other key: the preedit stays in the answer as committed text (a
// letter a code-page answer cannot hold is refused then).
void commit_answer(AnswerComposition& composition);
// The same for the answer that layers below the loop build in AnswerEdits
// (incremental search): false when no method takes keys; and its start
// afresh, what it composed staying as committed.
bool compose_answer_edit(KeyCode key, bool utf8, AnswerEdit& edit);
void reset_answer_edit();
// Before each pass of the command loop: an answer's composition ends (as
// committed), and a preedit that is not the buffer's is dropped.
void settle_composition();

#pragma once
#include <string>
#include <string_view>
#include <vector>

// Ethiopic input through an m17n input method ("am-sera": language-name, as
// m17n names them), beside the editor's own scheme. The service knows no
// buffer: it turns keys into committed text and a preedit; the command
// layer inserts what is committed, the screen draws the preedit at point.

enum class InputMethodOpen {
    Opened,         // the method is open for the keys to come
    Closed,         // the empty name: the editor's own scheme again
    NoLibrary,      // libm17n cannot be loaded (or was not there at build time)
    NoDatabase,     // m17n-db is not installed: m17n knows no input method
    NotInstalled,   // no method of that name is installed
};

// Opens the named method in place of the one open before (whose preedit
// is dropped); the empty name closes it. On failure the one before stays.
InputMethodOpen input_method_open(const char* name);
// Closes the method (editor reset).
void input_method_release();

// The open method's name ("am-sera"), the empty text when none is.
const char* input_method_label();
bool input_method_active();

// What one key did: committed is what goes into the text, in order; with
// key_passes the key itself goes in as typed after it (the method does not
// take it).
struct InputMethodStep {
    std::u32string committed;
    bool key_passes = false;
};
// A printable ASCII key typed into the open method.
InputMethodStep input_method_key(int key);
// What typing keys (printable ASCII) gives, all of it committed at the end:
// for the documentation's tables.
std::u32string input_method_type(std::string_view keys);
// Ends the composition: what was being composed, as committed text.
std::u32string input_method_commit();
// Ends the composition, nothing committed.
void input_method_drop();

// Being composed (m17n's preedit), and the characters before its cursor.
bool input_method_composing();
std::u32string_view input_method_preedit();
int input_method_preedit_cursor();
// The candidates to choose from, for the message line; empty when none are
// offered.
std::u32string_view input_method_candidates();

// The installed methods' names, sorted; none without libm17n or m17n-db.
std::vector<std::string> input_method_names();

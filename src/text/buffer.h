#pragma once
#include <cstdint>
#include <string>

#include "base/status.h"
#include "text/line.h"

constexpr int NUMBER_OF_MARKS = 10;
constexpr int BUFFER_NAME_SIZE = 32;   // a name is at most 31 characters
constexpr int BUFFER_NAME_LENGTH = BUFFER_NAME_SIZE - 1;  // the longest name
constexpr int CRYPT_KEY_SIZE = 128;

// Buffer modes (the mode letter of bit 1 << k is MODE_LETTERS[k]).
constexpr int MODE_WRAP = 0x0001;
constexpr int MODE_CMODE = 0x0002;
constexpr int MODE_SPELL = 0x0004;
constexpr int MODE_EXACT = 0x0008;
constexpr int MODE_VIEW = 0x0010;
constexpr int MODE_OVER = 0x0020;
constexpr int MODE_MAGIC = 0x0040;
constexpr int MODE_CRYPT = 0x0080;
constexpr int MODE_ASAVE = 0x0100;
constexpr int NUMBER_OF_MODES = 9;
constexpr const char* MODE_LETTERS = "WCSEVOMYA";
constexpr const char* MODE_NAMES[NUMBER_OF_MODES] = {
    "WRAP", "CMODE", "SPELL", "EXACT", "VIEW", "OVER", "MAGIC", "CRYPT", "ASAVE"};

// Buffer state flags.
constexpr int BUFFER_INVISIBLE = 0x01;
constexpr int BUFFER_CHANGED = 0x02;
constexpr int BUFFER_INCOMPLETE = 0x04;
constexpr int BUFFER_NARROWED = 0x08;

// What the buffer's file was on the disk when last read or written, so that
// a save notices another program's change (or a new file put there).
struct UndoHistory;

struct DiskIdentity {
    bool known = false;        // recorded at a read or write
    bool exists = false;       // the file was there
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_seconds = 0;
    int64_t modified_nanoseconds = 0;
    std::string path;          // the name it was recorded for
};

// How a buffer's bytes are read: as code-page characters drawn through the
// font map, or as UTF-8.
enum class Encoding : uint8_t { CodePage, Utf8 };
// The encoding's name as the user sees and types it: "utf-8" or "codepage".
const char* encoding_name(Encoding encoding);
// The encoding a name stands for; false when the name is neither.
bool encoding_from_name(const char* name, Encoding* encoding);

// How a buffer's text becomes its file's bytes, beside the text itself:
// what a conversion or a read changes, and undo gives back with the text.
struct TextForm {
    Encoding encoding = Encoding::CodePage;
    bool lf_line_ends = false;
    bool byte_order_mark = false;
    bool operator==(const TextForm&) const = default;
};

// One text with its file name, modes and saved position.
struct Buffer {
    Buffer* next;                          // next in the buffer list
    Line* point_line;                      // saved point (while no window shows it)
    int32_t point_offset;
    Line* mark_lines[NUMBER_OF_MARKS];     // saved marks; none = not set
    int32_t mark_offsets[NUMBER_OF_MARKS];
    int32_t first_column;                  // saved horizontal scroll
    Line* header_line;                     // closes the circular list of lines
    Line* narrow_top;                      // lines hidden above while narrowed
    Line* narrow_bottom;                   // lines hidden below while narrowed
    uint8_t active;                        // 1 once the file has been read
    uint8_t window_count;                  // windows showing the buffer
    uint8_t flags;                         // BUFFER_* flags
    int modes;                             // MODE_* bits
    std::string file_name;                 // empty = no file; any length
    bool lf_line_ends = false;             // the file's lines ended in LF alone
    Encoding encoding = Encoding::CodePage; // how the text's bytes are read
    bool byte_order_mark = false;          // a UTF-8 file's mark, kept outside the text
    char name[BUFFER_NAME_SIZE];           // unique, NUL-terminated
    char key[CRYPT_KEY_SIZE];              // encryption key; empty = none
    DiskIdentity disk;                     // the file as last read or written
    UndoHistory* undo = nullptr;           // the changes that can be undone; none yet
};

// What the layers above the text store do as buffers come and go goes
// through the user port's buffer events (base/user_io.h).
Buffer* buffer_find(const char* name, bool create, int flags);
Status buffer_clear(Buffer* buffer);
Status buffer_delete(Buffer* buffer);
Status buffer_switch(Buffer* buffer);
Buffer* next_visible_buffer();
bool any_buffer_changed();
Status list_add_line(const char* text);
void format_number_right(char* text, int width, int32_t value);
// Sets the name, cut to 31 characters (uniqueness is the caller's concern).
void set_buffer_name(Buffer* buffer, const char* name);

TextForm text_form(const Buffer* buffer);
void set_text_form(Buffer* buffer, const TextForm& form);
// A new file's form in encoding: the line ends such files get (LF for
// UTF-8, CR LF for the code page), no byte order mark.
void set_new_file_form(Buffer* buffer, Encoding encoding);
// A buffer the editor fills with its own texts (names, messages, lists),
// which are UTF-8 whatever the font.
void hold_editor_text(Buffer* buffer);

// Accessors of the text store's state.
Buffer* current_buffer();
void set_current_buffer(Buffer* buffer);
Buffer* buffer_list();
Buffer* list_buffer();
void set_list_buffer(Buffer* buffer);

// Whether a buffer has that name.
bool buffer_named(const char* name);
// The last path component of a file name, as a buffer name (at most 31
// characters, stopping at a ";"), copied into name (32 bytes). Returns the
// position of that component in the file name.
int buffer_name_from_file(char* name, const char* file_name);
// Changes name (32 bytes) until no buffer has it: a, a0 .. a9, a90 ..; a
// name that would grow past 31 characters is instead cut and given a
// decimal counter (a...1, a...2, ...).
void make_unique_buffer_name(char* name);

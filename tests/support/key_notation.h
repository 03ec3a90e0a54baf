#pragma once
#include <string>
#include <string_view>

#include "support/host_fake.h"

// Turns keys written as the editor names them ("^X^F", "M-x", "A-L", "FNP",
// "S-FN1", "^FNB", "MSa", plain text as itself) into what the PC keyboard
// and mouse give, queued in the fake host. Mouse events happen at row,
// column (a cell). False with a message for notation it cannot type.
class KeyTyper {
public:
    bool push(HostFake& host, std::string_view keys, std::string& error);
    void mouse_at(int row, int column) { row_ = row; column_ = column; }

private:
    int row_ = 0;
    int column_ = 0;
    int buttons_ = 0;
};

// The extended scan code whose key is code, or -1.
int scan_code_for_key(int code);

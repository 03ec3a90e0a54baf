#include "command/input_label.h"

#include "command/settings.h"
#include "screen/message_catalogue.h"
#include "screen/mode_line_extras.h"

const char* input_method_label()
{
    return msg(ethiopic_input() ? Msg::InputEthiopic : Msg::InputLatin);
}

namespace {

[[maybe_unused]] const bool label_installed = [] {
    set_input_label_source(input_method_label);
    return true;
}();

} // namespace

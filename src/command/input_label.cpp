#include "command/input_label.h"

#include "command/settings.h"
#include "input_method/input_method.h"
#include "screen/message_catalogue.h"
#include "screen/mode_line_extras.h"

const char* input_state_label()
{
    if (!ethiopic_input())
        return msg(Msg::InputLatin);
    // A chosen m17n method is named as m17n names it ("am-sera").
    if (input_method_active() && *input_method_label())
        return input_method_label();
    return msg(Msg::InputEthiopic);
}

// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "platform/font_map.h"

[[gnu::weak]] std::string utf8_to_code_page(std::string_view utf8) { return std::string(utf8); }
[[gnu::weak]] bool code_page_representable(std::string_view) { return false; }

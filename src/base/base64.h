#pragma once
#include <string>
#include <string_view>

// Standard base64 (RFC 4648, with padding) of bytes.
std::string base64_encode(std::string_view bytes);

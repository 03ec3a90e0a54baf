/*
 * Saves OVRELWRITE_FONT, runs the shipped command file under a font the test names, and puts the
 * variable back after the base teardown.
 */
#include "support/shipped_startup.h"

#include <cstdlib>

#include "macro/command_line.h"
#include "platform/font_map.h"

void ShippedStartup::SetUp()
{
    if (const char* v = std::getenv("OVRELWRITE_FONT"))
        saved_ = v;
    EditorTest::SetUp();
}

void ShippedStartup::TearDown()
{
    EditorTest::TearDown();
    // A variable that was not set is removed again, not left behind as an empty one.
    if (saved_)
        setenv("OVRELWRITE_FONT", saved_->c_str(), 1);
    else
        unsetenv("OVRELWRITE_FONT");
}

Status ShippedStartup::run_with_font(const char* font)
{
    setenv("OVRELWRITE_FONT", font, 1);
    const std::string rc = std::string(OVREL_DATA_SOURCE_DIR) + "/divivovo.rc";
    return execute_command_file(rc.c_str());
}

std::string cp(const char* utf8) { return utf8_to_code_page(utf8); }

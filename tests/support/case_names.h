#pragma once
#include <gtest/gtest.h>

#include <string>

// Names a parameterised case by its label, spaces made underscores, as
// test names must be.
inline std::string case_name(std::string label)
{
    for (char& ch : label)
        if (ch == ' ')
            ch = '_';
    return label;
}

// For INSTANTIATE_TEST_SUITE_P: a case whose label is the field `name`.
struct NamedByLabel {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return case_name(info.param.name);
    }
};

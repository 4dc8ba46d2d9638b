// The value lists the filter builder reads from a column's code table.
#include "base/filter/filter_rules.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

TEST(FilterRules, ValuesTextsGiveTheirEntries)
{
    const std::pair<const char*, Entries> cases[] = {
        {"男\t1/女\t2/", {{"男", "1"}, {"女", "2"}}},
        {"男\t1/女\t2", {{"男", "1"}, {"女", "2"}}},            // the last "/" is supplied
        {"\t9/", {{"9", "9"}}},                                 // an empty display shows the value
        {"a/b\t1/", {{"a/b", "1"}}},                            // a slash may stand in a display
        {"可用\t可用/停运", {{"可用", "可用"}}},                // no TAB after the last pair
        {"no tab at all", {}},
        {"?", {}},                                              // the engine's "no values" answer
        {"", {}},
    };
    for (const auto& [text, entries] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base::filter::parseValues(QString::fromUtf8(text)), entries);
    }
}

} // namespace

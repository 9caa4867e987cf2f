/*
 * Runs the escaper over a table of inputs, appending each result to a string that already holds a
 * prefix, so one comparison covers both the escaping and the rule that earlier text is kept.
 */
#include "cli/record_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvarin::cli {
namespace {

TEST(AppendEscaped, controlBytesAndBackslashesAreEscaped_everythingElsePassesAsItIs) {
    const struct {
        // A std::string, not a char pointer, so that the case with an embedded NUL keeps all seven
        // bytes.
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"plain.txt", "plain.txt"},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\there"},
        {"line\nbreak", "line\\nbreak"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31m", "\\x1b[31m"},
        {"del\x7f", "del\\x7f"},
        {"\\\t\n", "\\\\\\t\\n"},                  // nothing plain between them
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},  // bytes from 0x80 up pass
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        std::string out = "kept:";
        AppendEscaped(out, c.text);
        EXPECT_EQ(out, "kept:" + c.escaped);
    }
}

}  // namespace
}  // namespace kelvarin::cli

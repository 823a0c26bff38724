#pragma once
// A Windows command line as the program's arguments: the UTF-16 text converted to UTF-8
// and split the way the C runtime splits it. Pure, so it is tested on every platform.

#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"

// The arguments of `command_line`, element 0 the program itself:
//  - the program's name ends at the first space or tab outside double quotes; its quotes
//    are dropped and its backslashes kept as they are;
//  - after it, spaces and tabs separate arguments, double quotes group them ("" inside
//    quotes is one literal quote), and backslashes are literal except before a double
//    quote: 2n backslashes and a quote give n backslashes and a grouping quote, 2n + 1
//    give n backslashes and a literal quote.
// InvalidCmdLine when the text holds an unpaired surrogate.
Result<std::vector<std::string>> split_command_line(std::u16string_view command_line);

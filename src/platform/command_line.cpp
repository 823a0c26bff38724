/*
 * Splits a UTF-16 command line into UTF-8 arguments by the quoting rules of the Windows C runtime.
 * The whole text is converted first, and an unpaired surrogate fails the call before any
 * splitting. The parsers then share one view, `rest`, each taking its characters off the front.
 * Working on bytes is sound because quotes, blanks and backslashes are ASCII and never occur
 * inside a longer UTF-8 sequence.
 */
#include "platform/command_line.h"

#include <cstdint>

#include "files/utf8.h"

namespace {

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

Result<std::string> to_utf8(std::u16string_view text) {
    std::string out;
    // One unit needs at most 3 bytes and a surrogate pair 4, so the string never has to grow.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (is_high_surrogate(text[i])) {
            if (i + 1 == text.size() || !is_low_surrogate(text[i + 1])) {
                return std::unexpected(Error::InvalidCmdLine);
            }
            // Joins the pair and steps past its low half: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[++i]) - 0xDC00);
        } else if (is_low_surrogate(text[i])) {
            return std::unexpected(Error::InvalidCmdLine);
        }
        append_utf8(out, char32_t(c));
    }
    return out;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The program's name: quotes only group, nothing escapes.
std::string program_name(std::string_view& rest) {
    std::string name;
    bool quoted = false;
    while (!rest.empty() && (quoted || !is_blank(rest.front()))) {
        if (rest.front() == '"') {
            quoted = !quoted;
        } else {
            name += rest.front();
        }
        rest.remove_prefix(1);
    }
    return name;
}

// One argument after the program's name; `rest` starts at its first character.
std::string next_argument(std::string_view& rest) {
    std::string arg;
    bool quoted = false;
    while (!rest.empty()) {
        size_t backslashes = 0;
        while (backslashes < rest.size() && rest[backslashes] == '\\')
            ++backslashes;
        rest.remove_prefix(backslashes);
        if (rest.empty() || rest.front() != '"') {
            arg.append(backslashes, '\\');
            if (rest.empty() || (!quoted && is_blank(rest.front()))) break;
            arg += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        // A double quote after `backslashes` backslashes.
        arg.append(backslashes / 2, '\\');
        // Two backslashes and a quote give one backslash and open or close quoting; three give one
        // backslash and a literal quote.
        if (backslashes % 2 == 1) {
            arg += '"';
        } else if (quoted && rest.size() > 1 && rest[1] == '"') {
            // A doubled quote inside quotes stands for one, and quoting goes on: "a""b" gives a"b.
            arg += '"';
            rest.remove_prefix(1);
        } else {
            quoted = !quoted;
        }
        rest.remove_prefix(1);
    }
    return arg;
}

}  // namespace

Result<std::vector<std::string>> split_command_line(std::u16string_view command_line) {
    const Result<std::string> text = to_utf8(command_line);
    if (!text) return std::unexpected(text.error());
    std::string_view rest = *text;
    std::vector<std::string> args;
    // Added even when empty, so the result always has a first element.
    args.push_back(program_name(rest));
    for (;;) {
        while (!rest.empty() && is_blank(rest.front()))
            rest.remove_prefix(1);
        if (rest.empty()) break;
        // `rest` starts at a character that is not blank, so each call consumes something and the
        // loop ends. A bare "" is kept as an empty argument.
        args.push_back(next_argument(rest));
    }
    return args;
}

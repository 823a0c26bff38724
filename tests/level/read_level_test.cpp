// The strict reader: what it accepts, and the first violation it names otherwise.

#include "level/read_level.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level_text.h"

namespace {

using namespace std::string_literals;

// `what` serves as a label in failure messages; `error` is the one code the reader has to name, so
// a document refused for another reason fails too.
struct RefusedCase {
    std::string what;
    std::string document;
    Error error;
};

// ASSERT_FALSE returns from this function and not from the test that called it. A document that is
// wrongly accepted is therefore reported, level.error() is not touched, and the caller's loop goes
// on to its next case.
void expect_refused(const RefusedCase& c) {
    const Result<ParsedLevel> level = read_level(c.document);
    ASSERT_FALSE(level.has_value()) << c.what << "\n" << c.document;
    // EXPECT_STREQ compares the characters of the two names and prints both when they differ, so a
    // mismatch can be read straight from the log.
    EXPECT_STREQ(error_name(level.error()), error_name(c.error)) << c.what << "\n" << c.document;
}

// Builds a dialogue list with one entry. Both arguments are raw JSON, so a string has to bring its
// own quotes: line("72") gives [{"text":72,"source":null}], a number where a text belongs, while
// line("\"Hi\"") gives a proper text.
std::string line(std::string_view text_json, std::string_view source_json = "null") {
    // A string literal and a std::string_view cannot be joined with `+`, so the views are turned
    // into std::string first.
    return "[{\"text\":" + std::string(text_json) + ",\"source\":" + std::string(source_json) +
           "}]";
}

TEST(ReadLevel, RefusesWhatIsNotJson) {
    const std::string doc = minimal_document();
    const RefusedCase cases[] = {
        {"empty", "", Error::UnexpectedEndOfInput},
        {"whitespace only", " \t\r\n ", Error::UnexpectedEndOfInput},
        {"open brace", "{", Error::UnexpectedEndOfInput},
        {"cut after a key", R"({"tiles")", Error::UnexpectedEndOfInput},
        {"cut inside a row", R"({"tiles":[["air")", Error::UnexpectedEndOfInput},
        {"cut inside a keyword", R"({"tiles":[["ai)", Error::UnexpectedEndOfInput},
        {"cut inside a literal", R"({"timer":nu)", Error::UnexpectedEndOfInput},
        {"cut inside an escape", R"({"start_dialogue":[{"text":"\u00)",
         Error::UnexpectedEndOfInput},
        {"cut between surrogates", R"({"start_dialogue":[{"text":"\ud83d)",
         Error::UnexpectedEndOfInput},
        {"cut inside a UTF-8 character", "{\"start_dialogue\":[{\"text\":\"\xC3",
         Error::UnexpectedEndOfInput},
        {"cut inside a 4-byte character", "{\"start_dialogue\":[{\"text\":\"\xF0\x9F",
         Error::UnexpectedEndOfInput},
        {"cut after a high surrogate's backslash", R"({"start_dialogue":[{"text":"\ud83d\)",
         Error::UnexpectedEndOfInput},
        {"cut after a high surrogate's \\u", R"({"start_dialogue":[{"text":"\ud83d\u)",
         Error::UnexpectedEndOfInput},
        {"cut inside a number", R"({"timer":1.)", Error::UnexpectedEndOfInput},
        {"cut inside an exponent", R"({"timer":1e)", Error::UnexpectedEndOfInput},
        {"cut before the closing brace", doc.substr(0, doc.size() - 1),
         Error::UnexpectedEndOfInput},
        {"byte-order mark", "\xEF\xBB\xBF" + doc, Error::SyntaxError},
        {"line comment", "// level\n" + doc, Error::SyntaxError},
        {"block comment", "{/**/" + doc.substr(1), Error::SyntaxError},
        {"trailing comma in the object", doc.substr(0, doc.size() - 1) + ",}", Error::SyntaxError},
        {"trailing comma in a row", document_with("tiles", R"([["air",]])"), Error::SyntaxError},
        {"single quotes", document_with("player_type", "'nibly'"), Error::SyntaxError},
        {"second object", doc + "{}", Error::SyntaxError},
        {"second object after whitespace", doc + "\n{}", Error::SyntaxError},
        {"text after the object", doc + " x", Error::SyntaxError},
        {"NUL after the object", doc + "\0"s, Error::SyntaxError},
        {"NUL between members", "{\0"s + doc.substr(1), Error::SyntaxError},
        {"NUL inside a string", document_with("player_type", "\"nib\0ly\""s), Error::SyntaxError},
        {"form feed as whitespace", "\f" + doc, Error::SyntaxError},
        {"raw line feed in a string", document_with("start_dialogue", line("\"a\nb\"")),
         Error::SyntaxError},
        {"raw tab in a string", document_with("start_dialogue", line("\"a\tb\"")),
         Error::SyntaxError},
        {"unknown escape", document_with("start_dialogue", line(R"("\x41")")), Error::SyntaxError},
        {"short \\u escape", document_with("start_dialogue", line(R"("\u12")")),
         Error::SyntaxError},
        {"lone high surrogate", document_with("start_dialogue", line(R"("\ud800")")),
         Error::SyntaxError},
        {"high surrogate and a letter", document_with("start_dialogue", line(R"("\ud800\u0041")")),
         Error::SyntaxError},
        {"lone low surrogate in a text", document_with("start_dialogue", line(R"("\udc00")")),
         Error::SyntaxError},
        {"lone low surrogate in a key", R"({"\udc00":1})", Error::SyntaxError},
        {"lone low surrogate in a keyword", document_with("player_type", R"("\udfff")"),
         Error::SyntaxError},
        {"lone low surrogate in an integer", R"({"timer":"1\udc00"})", Error::SyntaxError},
        {"overlong UTF-8", document_with("start_dialogue", line("\"\xC0\x80\"")),
         Error::SyntaxError},
        {"UTF-8 surrogate", document_with("start_dialogue", line("\"\xED\xA0\x80\"")),
         Error::SyntaxError},
        {"UTF-8 above U+10FFFF", document_with("start_dialogue", line("\"\xF4\x90\x80\x80\"")),
         Error::SyntaxError},
        {"byte FF", document_with("start_dialogue", line("\"\xFF\"")), Error::SyntaxError},
        // broken at the very last byte: not a text cut short
        {"last byte FF", "{\"start_dialogue\":[{\"text\":\"\xFF", Error::SyntaxError},
        {"last byte a bad continuation", "{\"start_dialogue\":[{\"text\":\"\xC3\x28",
         Error::SyntaxError},
        {"last escape no low surrogate", R"({"start_dialogue":[{"text":"\ud83d\ud83d)",
         Error::SyntaxError},
        {"last escape a letter after a high surrogate",
         R"({"start_dialogue":[{"text":"\ud83d\u0041)", Error::SyntaxError},
        {"NUL as the last byte", "{\"timer\":1\0"s, Error::SyntaxError},
        {"stray continuation byte", document_with("start_dialogue", line("\"\x80\"")),
         Error::SyntaxError},
        {"invalid UTF-8 in a key", "{\"\xFF\":1}", Error::SyntaxError},
        {"leading zero", document_with("timer", "01"), Error::SyntaxError},
        {"plus sign", document_with("timer", "+1"), Error::SyntaxError},
        {"bare fraction", document_with("timer", ".5"), Error::SyntaxError},
        {"no fraction digits", document_with("timer", "1.}"), Error::SyntaxError},
        {"NaN", document_with("timer", "NaN"), Error::SyntaxError},
        {"Infinity", document_with("timer", "Infinity"), Error::SyntaxError},
        {"True", document_with("is_final_level", "True"), Error::SyntaxError},
        {"unquoted key", "{tiles:[]}", Error::SyntaxError},
        {"missing colon", R"({"tiles" []})", Error::SyntaxError},
        {"missing comma", R"({"tiles":[] "start":{}})", Error::SyntaxError},
    };
    for (const RefusedCase& c : cases)
        expect_refused(c);
}

// The code depends on how far a value gets. For an integer field, a JSON kind other than number or
// string is UnexpectedToken, a string that is no number is InvalidCharacter, a fraction is
// InvalidNumber and a whole value out of range is Overflow. An enumeration has a coarser split: a
// number or string that names no member is InvalidEnumTag, even 1.0, -0 or 1e400, and other kinds
// are UnexpectedToken.
TEST(ReadLevel, RefusesWhatBreaksTheSchema) {
    const RefusedCase cases[] = {
        // the top-level value
        {"array", "[]", Error::UnexpectedToken},
        {"cut array", "[", Error::UnexpectedToken},
        {"number", "1", Error::UnexpectedToken},
        {"string", R"("level")", Error::UnexpectedToken},
        {"null", "null", Error::UnexpectedToken},
        {"true", " true ", Error::UnexpectedToken},
        // keys
        {"unknown top-level key", document_with("name", R"("x")"), Error::UnknownField},
        {"key in another case", document_with("Tiles", "[]"), Error::UnknownField},
        {"key with a space", document_with("timer ", "1"), Error::UnknownField},
        {"empty key", document_with("", "1"), Error::UnknownField},
        {"third key in a cell", document_with("start", R"({"row":0,"col":0,"layer":1})"),
         Error::UnknownField},
        {"unknown key in an enemy",
         document_with("enemies", R"([{"pos":{"row":0,"col":0},"kind":1}])"), Error::UnknownField},
        {"unknown key in a line", document_with("start_dialogue", R"([{"speaker":1}])"),
         Error::UnknownField},
        {"unknown key in a timed spawn", document_with("timed_spawns", R"([{"delay":1}])"),
         Error::UnknownField},
        {"duplicate tiles", document_with("tiles", R"([["air"]],"tiles":[["air"]])"),
         Error::DuplicateField},
        {"duplicate optional key", document_with("is_final_level", "true,\"is_final_level\":true"),
         Error::DuplicateField},
        {"duplicate through an escape", document_with("timer", R"(null,"tim\u0065r":null)"),
         Error::DuplicateField},
        {"duplicate row", document_with("start", R"({"row":0,"row":0,"col":0})"),
         Error::DuplicateField},
        {"no tiles", document_without("tiles"), Error::MissingField},
        {"no start", document_without("start"), Error::MissingField},
        {"no finish", document_without("finish"), Error::MissingField},
        {"no carrots", document_without("carrots"), Error::MissingField},
        {"no enemies", document_without("enemies"), Error::MissingField},
        {"no start dialogue", document_without("start_dialogue"), Error::MissingField},
        {"no player type", document_without("player_type"), Error::MissingField},
        {"no timed spawns", document_without("timed_spawns"), Error::MissingField},
        {"no timer", document_without("timer"), Error::MissingField},
        {"empty object", "{}", Error::MissingField},
        {"cell without col", document_with("start", R"({"row":0})"), Error::MissingField},
        {"enemy without type", document_with("enemies", R"([{"pos":{"row":0,"col":0}}])"),
         Error::MissingField},
        {"line without source", document_with("start_dialogue", R"([{"text":"Hi"}])"),
         Error::MissingField},
        {"line without text", document_with("start_dialogue", R"([{"source":null}])"),
         Error::MissingField},
        {"timed spawn without spawn", document_with("timed_spawns", R"([{"seconds":1}])"),
         Error::MissingField},
        // records
        {"null start", document_with("start", "null"), Error::UnexpectedToken},
        {"array start", document_with("start", "[0,0]"), Error::UnexpectedToken},
        {"string start", document_with("start", R"("0,0")"), Error::UnexpectedToken},
        {"number as a finish cell", document_with("finish", "[1]"), Error::UnexpectedToken},
        {"null enemy", document_with("enemies", "[null]"), Error::UnexpectedToken},
        {"null spawn", document_with("timed_spawns", R"([{"seconds":1,"spawn":null}])"),
         Error::UnexpectedToken},
        {"null enemy cell", document_with("enemies", R"([{"pos":null,"type":0}])"),
         Error::UnexpectedToken},
        {"string source", document_with("start_dialogue", line(R"("Hi")", R"("0,0")")),
         Error::UnexpectedToken},
        {"array source", document_with("start_dialogue", line(R"("Hi")", "[0,0]")),
         Error::UnexpectedToken},
        {"object tiles row element", document_with("tiles", R"([[{"kind":"air"}]])"),
         Error::UnexpectedToken},
        // lists
        {"null tiles", document_with("tiles", "null"), Error::UnexpectedToken},
        {"string tiles", document_with("tiles", R"("air")"), Error::UnexpectedToken},
        {"object tiles", document_with("tiles", "{}"), Error::UnexpectedToken},
        {"row that is a string", document_with("tiles", R"(["air"])"), Error::UnexpectedToken},
        {"row that is null", document_with("tiles", "[null]"), Error::UnexpectedToken},
        {"tile that is a row", document_with("tiles", R"([[["air"]]])"), Error::UnexpectedToken},
        {"null finish", document_with("finish", "null"), Error::UnexpectedToken},
        {"object carrots", document_with("carrots", R"({"row":0,"col":0})"),
         Error::UnexpectedToken},
        {"null finish dialogue", document_with("finish_dialogue", "null"), Error::UnexpectedToken},
        {"string timed spawns", document_with("timed_spawns", R"("none")"), Error::UnexpectedToken},
        // integers
        {"row true", document_with("start", R"({"row":true,"col":0})"), Error::UnexpectedToken},
        {"row null", document_with("start", R"({"row":null,"col":0})"), Error::UnexpectedToken},
        {"row array", document_with("start", R"({"row":[1],"col":0})"), Error::UnexpectedToken},
        {"row object", document_with("start", R"({"row":{},"col":0})"), Error::UnexpectedToken},
        {"seconds null", document_with("timed_spawns", R"([{"seconds":null}])"),
         Error::UnexpectedToken},
        {"timer false", document_with("timer", "false"), Error::UnexpectedToken},
        {"timer array", document_with("timer", "[30]"), Error::UnexpectedToken},
        {"row x", document_with("start", R"({"row":"x","col":0})"), Error::InvalidCharacter},
        {"row empty string", document_with("start", R"({"row":"","col":0})"),
         Error::InvalidCharacter},
        {"row leading underscore", document_with("start", R"({"row":"_1","col":0})"),
         Error::InvalidCharacter},
        {"row underscore after sign", document_with("start", R"({"row":"-_1","col":0})"),
         Error::InvalidCharacter},
        {"row trailing underscore", document_with("start", R"({"row":"1_","col":0})"),
         Error::InvalidCharacter},
        {"row padded", document_with("start", R"({"row":" 1","col":0})"), Error::InvalidCharacter},
        {"row escaped digits", document_with("start", R"({"row":"\u0031x","col":0})"),
         Error::InvalidCharacter},
        {"row 7.5", document_with("start", R"({"row":7.5,"col":0})"), Error::InvalidNumber},
        {"row \"7.5\"", document_with("start", R"({"row":"7.5","col":0})"), Error::InvalidNumber},
        {"col 1e-1", document_with("start", R"({"row":0,"col":1e-1})"), Error::InvalidNumber},
        {"timer 1e-400", document_with("timer", "1e-400"), Error::InvalidNumber},
        {"row 65536", document_with("start", R"({"row":65536,"col":0})"), Error::Overflow},
        {"row -1", document_with("start", R"({"row":-1,"col":0})"), Error::Overflow},
        {"row \"-1\"", document_with("start", R"({"row":"-1","col":0})"), Error::Overflow},
        {"row 6.5536e4", document_with("start", R"({"row":6.5536e4,"col":0})"), Error::Overflow},
        {"row -1.0", document_with("start", R"({"row":-1.0,"col":0})"), Error::Overflow},
        {"seconds 70000", document_with("timed_spawns", R"([{"seconds":70000}])"), Error::Overflow},
        {"timer 1e400", document_with("timer", "1e400"), Error::Overflow},
        {"timer 400 digits", document_with("timer", std::string(400, '9')), Error::Overflow},
        {"timer 1e400 given negative", document_with("timer", "-1e400"), Error::Overflow},
        // enumerations
        {"tile 36", document_with("tiles", "[[36]]"), Error::InvalidEnumTag},
        {"tile \"36\"", document_with("tiles", R"([["36"]])"), Error::InvalidEnumTag},
        {"tile Grass", document_with("tiles", R"([["Grass"]])"), Error::InvalidEnumTag},
        {"tile with a space", document_with("tiles", R"([["air "]])"), Error::InvalidEnumTag},
        {"tile empty", document_with("tiles", R"([[""]])"), Error::InvalidEnumTag},
        {"tile 1.0", document_with("tiles", "[[1.0]]"), Error::InvalidEnumTag},
        {"tile \"1.0\"", document_with("tiles", R"([["1.0"]])"), Error::InvalidEnumTag},
        {"tile 1e0", document_with("tiles", "[[1e0]]"), Error::InvalidEnumTag},
        {"tile -1", document_with("tiles", "[[-1]]"), Error::InvalidEnumTag},
        {"tile -0", document_with("tiles", "[[-0]]"), Error::InvalidEnumTag},
        {"tile 1e400", document_with("tiles", "[[1e400]]"), Error::InvalidEnumTag},
        {"tile 0e400", document_with("tiles", "[[0e400]]"), Error::InvalidEnumTag},
        {"tile null", document_with("tiles", "[[null]]"), Error::UnexpectedToken},
        {"tile true", document_with("tiles", "[[true]]"), Error::UnexpectedToken},
        {"enemy type 9", document_with("enemies", R"([{"pos":{"row":0,"col":0},"type":9}])"),
         Error::InvalidEnumTag},
        {"enemy type Boss",
         document_with("enemies", R"([{"pos":{"row":0,"col":0},"type":"Boss"}])"),
         Error::InvalidEnumTag},
        {"enemy type null", document_with("enemies", R"([{"pos":{"row":0,"col":0},"type":null}])"),
         Error::UnexpectedToken},
        {"facing 2", document_with("start_facing", "2"), Error::InvalidEnumTag},
        {"facing up", document_with("start_facing", R"("up")"), Error::InvalidEnumTag},
        {"facing null", document_with("start_facing", "null"), Error::UnexpectedToken},
        {"player Kitty", document_with("player_type", R"("Kitty")"), Error::InvalidEnumTag},
        {"player 2", document_with("player_type", "2"), Error::InvalidEnumTag},
        {"player array", document_with("player_type", R"(["nibly"])"), Error::UnexpectedToken},
        // the final-level flag
        {"flag as a string", document_with("is_final_level", R"("true")"), Error::UnexpectedToken},
        {"flag as a number", document_with("is_final_level", "1"), Error::UnexpectedToken},
        {"flag null", document_with("is_final_level", "null"), Error::UnexpectedToken},
        // texts
        {"text null", document_with("start_dialogue", line("null")), Error::UnexpectedToken},
        {"text number", document_with("start_dialogue", line("72")), Error::UnexpectedToken},
        {"text object", document_with("start_dialogue", line("{}")), Error::UnexpectedToken},
        {"text byte null", document_with("start_dialogue", line("[72,null]")),
         Error::UnexpectedToken},
        {"text byte array", document_with("start_dialogue", line("[[72]]")),
         Error::UnexpectedToken},
        {"text byte 256", document_with("start_dialogue", line("[256]")), Error::Overflow},
        {"text byte -1", document_with("start_dialogue", line("[-1]")), Error::Overflow},
        {"text byte 1.5", document_with("start_dialogue", line("[1.5]")), Error::InvalidNumber},
        {"text byte x", document_with("start_dialogue", line(R"(["x"])")), Error::InvalidCharacter},
    };
    // The enumeration rows pair up with accepted ones to mark the end of each range: tile 35 and
    // enemy 8 are accepted in AcceptsEveryAllowedForm while 36 and 9 are refused here, and facing
    // and player type stop at 1. Adding a member to one of these enumerations means raising the
    // refused number as well.
    for (const RefusedCase& c : cases)
        expect_refused(c);
}

// The first violation in document order wins, whatever comes after it.
TEST(ReadLevel, NamesTheFirstViolation) {
    // What counts is the point at which a fault can be known. An unknown or repeated key is known
    // at the key, before its value is read, so {"tiles":[],"tiles":[[36]]} is DuplicateField. A
    // missing key is known at the closing brace of its record, so {"start":{"row":1},"name":1}
    // fails on the missing col before "name" is reached. A number has to be complete before its
    // range is judged: 400 nines followed by "." and the end of the text is a cut, not Overflow.
    const RefusedCase cases[] = {
        {"unknown key, then the text is cut", R"({"name":[1,2)", Error::UnknownField},
        {"unknown key, then a syntax error", R"({"name":,})", Error::UnknownField},
        {"syntax error with keys missing", R"({"tiles":[]])", Error::SyntaxError},
        {"cut with keys missing", R"({"tiles":[])", Error::UnexpectedEndOfInput},
        {"bad tile before a duplicate", R"({"tiles":[[36]],"tiles":[]})", Error::InvalidEnumTag},
        {"duplicate before a bad tile", R"({"tiles":[],"tiles":[[36]]})", Error::DuplicateField},
        {"a record's missing key before a later unknown one", R"({"start":{"row":1},"name":1})",
         Error::MissingField},
        {"bad value before the unknown key after it", R"({"timer":"x","name":1})",
         Error::InvalidCharacter},
        {"huge number before an unknown key", R"({"timer":1e400,"name":1})", Error::Overflow},
        {"unknown key after a huge zero", R"({"timer":0e400,"name":1})", Error::UnknownField},
        {"second value after a huge zero", document_with("timer", "0e400") + "{}",
         Error::SyntaxError},
        {"fraction after a huge exponent", R"({"timer":0e400.5})", Error::SyntaxError},
        {"exponent after a huge exponent", R"({"timer":0e400e5})", Error::SyntaxError},
        {"cut after a huge zero", R"({"timer":0e400)", Error::UnexpectedEndOfInput},
        {"cut inside a huge number's fraction", R"({"timer":)" + std::string(400, '9') + ".",
         Error::UnexpectedEndOfInput},
        {"missing fraction digits after a huge number",
         R"({"timer":)" + std::string(400, '9') + ".}", Error::SyntaxError},
        {"wrong kind before a missing key", R"({"start":[]})", Error::UnexpectedToken},
        {"missing keys at the end", R"({"timer":null})", Error::MissingField},
    };
    // The rows with 0e400 have a second purpose: such a number is a valid zero, so the reader has
    // to carry on at the right byte behind it. An unknown key, a second object or a stray ".5"
    // after it must still be found.
    for (const RefusedCase& c : cases)
        expect_refused(c);
}

// A row states just its difference from the minimal level. Where `change` does nothing, the row
// claims that the document reads exactly as minimal_document() does, for instance with its keys
// reordered or with a default value spelled out.
struct AcceptedCase {
    std::string what;
    std::string document;
    std::function<void(Level&)> change;  // applied to minimal_level() to give the expected level
};

TEST(ReadLevel, AcceptsEveryAllowedForm) {
    // Used to write small values with huge mantissas: 1, these zeros and e-398 make a timer of
    // 100, and the same with e-400 makes a column of 1.
    const std::string zeros_400(400, '0');
    const AcceptedCase cases[] = {
        {"the minimal document", minimal_document(), [](Level&) {}},
        {"whitespace around and inside",
         " \t\r\n{ \"tiles\" :\n[ [ \"air\" ] ] ,\t\"start\":{\"row\" : 0 ,\"col\":0},\"finish\":[ "
         "],"
         "\"carrots\":[],\"enemies\":[],\"start_dialogue\":[],\"player_type\":\"nibly\","
         "\"timed_spawns\":[],\"timer\":null}\r\n ",
         [](Level&) {}},
        {"keys in another order",
         R"({"timer":null,"timed_spawns":[],"player_type":"nibly","start_dialogue":[],)"
         R"("enemies":[],"carrots":[],"finish":[],"start":{"col":0,"row":0},"tiles":[["air"]]})",
         [](Level&) {}},
        {"escaped key", document_with("tiles", R"([["air"]],"st\u0061rt_facing":"left")"),
         [](Level& l) { l.start_facing = Facing::left; }},
        {"escaped keyword", document_with("player_type", R"("\u006bitty")"),
         [](Level& l) { l.player_type = PlayerKind::kitty; }},
        {"optional keys given", document_with("is_final_level", "true"),
         [](Level& l) { l.is_final_level = true; }},
        {"final flag false", document_with("is_final_level", "false"), [](Level&) {}},
        {"facing right given", document_with("start_facing", R"("right")"), [](Level&) {}},
        {"facing by ordinal", document_with("start_facing", "0"),
         [](Level& l) { l.start_facing = Facing::left; }},
        {"player by ordinal string", document_with("player_type", R"("1")"),
         [](Level& l) { l.player_type = PlayerKind::kitty; }},
        {"empty finish dialogue given", document_with("finish_dialogue", "[]"), [](Level&) {}},
        {"no rows", document_with("tiles", "[]"), [](Level& l) { l.tiles.clear(); }},
        {"an empty row", document_with("tiles", "[[]]"), [](Level& l) { l.tiles = {{}}; }},
        {"rows of different lengths", document_with("tiles", R"([["air"],[1,2,"grass"]])"),
         [](Level& l) {
             // Rows keep their own lengths, here 1 and 3, so code that uses a parsed level cannot
             // take the grid to be rectangular. The ordinals 1 and 2 stand for grass and
             // grass_bottom_left.
             l.tiles = {{TileKind::air},
                        {TileKind::grass, TileKind::grass_bottom_left, TileKind::grass}};
         }},
        {"tiles by keyword, number and numeric string", document_with("tiles", R"([[0,1,"air"]])"),
         [](Level& l) {
             // The three ways of writing a tile may be mixed within one row, as the form is
             // decided for each element by itself.
             l.tiles = {{TileKind::air, TileKind::grass, TileKind::air}};
         }},
        {"tile ordinals with sign, underscores, leading zeros",
         document_with("tiles", R"([["+1","0_1","035","-00"]])"),
         [](Level& l) {
             // "+1" and "0_1" both give ordinal 1. "035" is decimal 35, the enemy tile, and not
             // octal 29. "-00" is ordinal 0, although the bare number -0 is refused as a tile.
             l.tiles = {{TileKind::grass, TileKind::grass, TileKind::enemy, TileKind::air}};
         }},
        {"a cell far outside the grid", document_with("start", R"({"row":65535,"col":1821})"),
         [](Level& l) {
             // The minimal grid has a single cell, so this start lies far outside it. The reader
             // checks that row and col fit their range, not that the cell exists; code that
             // indexes the tiles with a parsed position has to check that itself.
             l.start = {65535, 1821};
         }},
        {"numbers as strings and floats", document_with("start", R"({"row":"7","col":7.0})"),
         [](Level& l) {
             // A quoted number and a float with no fraction left over give the same integer as a
             // plain 7.
             l.start = {7, 7};
         }},
        {"float forms",
         document_with("carrots", R"([{"row":3e0,"col":300e-2},{"row":-0,"col":"-0"}])"),
         [](Level& l) {
             // 3e0 and 300e-2 both come to 3. Minus zero is 0 for an integer field, as a number
             // and as a string, whereas an enumeration refuses the number -0.
             l.carrots = {{3, 3}, {0, 0}};
         }},
        {"integer strings with sign and underscores",
         document_with("finish", R"([{"row":"+5","col":"1_000"},{"row":"65_535","col":"-00"}])"),
         [](Level& l) {
             // The string forms follow read_unsigned_text(): "+5" is 5, "1_000" is 1000, "65_535"
             // is the largest value allowed and "-00" is 0.
             l.finish = {{5, 1000}, {65535, 0}};
         }},
        {"huge zero", document_with("timer", "0e400"), [](Level& l) { l.timer = 0; }},
        {"huge mantissa with a small value", document_with("timer", "1" + zeros_400 + "e-398"),
         [](Level& l) { l.timer = 100; }},
        {"huge numbers deep inside",
         document_with(
             "timed_spawns",
             R"([{"seconds":0e999,"spawn":{"pos":{"row":0.0e400,"col":1)"s + zeros_400 + "e-400" +
                 R"(},"type":"boss"}},{"seconds":2,"spawn":{"pos":{"row":1,"col":1},"type":8}}])"),
         [](Level& l) {
             // 0e999 and 0.0e400 are 0, and the column with 400 zeros and e-400 is 1. The second
             // spawn uses ordinary numbers to show that reading resumes correctly after huge ones
             // inside nested records. The keyword "boss" and the ordinal 8 give the same kind.
             l.timed_spawns = {{0, {{0, 1}, EnemyKind::boss}}, {2, {{1, 1}, EnemyKind::boss}}};
         }},
        {"huge zero among text bytes", document_with("start_dialogue", line("[0e400,104]")),
         [](Level& l) {
             // 0e400 becomes byte 0 and 104 becomes h. The ""s suffix keeps the leading NUL; a
             // plain literal would make the expected text empty.
             l.start_dialogue = {{"\0h"s, std::nullopt}};
         }},
        {"timer 0", document_with("timer", "0"), [](Level& l) { l.timer = 0; }},
        {"timer as a string", document_with("timer", R"("30")"), [](Level& l) { l.timer = 30; }},
        {"timer 65535", document_with("timer", "65535"), [](Level& l) { l.timer = 65535; }},
        {"enemies by keyword and ordinal",
         document_with(
             "enemies",
             R"([{"pos":{"row":0,"col":1},"type":"turret"},{"type":"8","pos":{"row":2,"col":3}}])"),
         [](Level& l) {
             // "turret" is read by keyword and "8" as an ordinal in a string, which is boss. The
             // second enemy also gives its type before its pos, so the reader cannot rely on the
             // order of the keys in a record.
             l.enemies = {{{0, 1}, EnemyKind::turret}, {{2, 3}, EnemyKind::boss}};
         }},
        {"line keys in either order",
         document_with("start_dialogue",
                       R"([{"source":null,"text":"Hi"},{"text":"Yo","source":{"row":1,"col":2}}])"),
         [](Level& l) {
             // A null source becomes an empty optional and an object becomes a cell. The key
             // itself is required either way: a line without it is MissingField in the refused
             // cases.
             l.start_dialogue = {{"Hi", std::nullopt}, {"Yo", GridPos{1, 2}}};
         }},
        {"text as bytes", document_with("finish_dialogue", line("[72,105]")),
         [](Level& l) {
             // A text may be a list of byte values in place of a string: 72 is H and 105 is i.
             l.finish_dialogue = {{"Hi", std::nullopt}};
         }},
        {"text bytes in any number form",
         document_with("finish_dialogue", line(R"(["72",105.0,"2_55",0])")),
         [](Level& l) {
             // Bytes take the same number forms as other integers, with 255 as the limit: "72" is
             // H, 105.0 is i, "2_55" is 255 and 0 is NUL. The result is not valid UTF-8, so the
             // list form can carry texts that the string form refuses.
             l.finish_dialogue = {{"Hi\xFF\0"s, std::nullopt}};
         }},
        {"empty text bytes", document_with("finish_dialogue", line("[]")),
         [](Level& l) {
             // An empty list gives an entry with an empty text; the entry itself is not dropped.
             l.finish_dialogue = {{"", std::nullopt}};
         }},
        {"text escapes",
         document_with("start_dialogue",
                       line(R"("q\"b\\s\/b\bf\fn\nr\rt\tz\u0000e\u00e9E\u00C9s\ud83d\ude00")")),
         [](Level& l) {
             l.start_dialogue = {
                 {"q\"b\\s/b\bf\fn\nr\rt\tz\0e\xC3\xA9"
                  "E\xC3\x89s\xF0\x9F\x98\x80"s,
                  std::nullopt}};
         }},
        {"raw UTF-8 and DEL in a text",
         document_with("start_dialogue", line("\"\xC3\xA9\x7F\xE2\x82\xAC\xF0\x9F\x98\x80\"")),
         [](Level& l) {
             // Raw bytes pass through unchanged: two, three and four byte characters, and DEL
             // (7F), which JSON does not count among the control characters that have to be
             // escaped.
             l.start_dialogue = {{"\xC3\xA9\x7F\xE2\x82\xAC\xF0\x9F\x98\x80", std::nullopt}};
         }},
    };
    for (const AcceptedCase& c : cases) {
        const Result<ParsedLevel> level = read_level(c.document);
        // This assertion sits in the test body, so the first document that is wrongly refused ends
        // the test and later rows do not run. The streamed message is evaluated on failure alone,
        // which matters because level.error() may not be called while a value is held.
        ASSERT_TRUE(level.has_value()) << c.what << ": " << error_name(level.error()) << "\n"
                                       << c.document;
        // A fresh copy for each row, so that one row's change cannot leak into the next.
        Level expected = minimal_level();
        c.change(expected);
        // Comparing the whole level also catches a form that is read correctly but disturbs some
        // other member.
        EXPECT_EQ(*level, expected) << c.what;
    }
}

// The table above compares against minimal_level(), which takes its untouched members from Level
// itself. A changed default there could pass unnoticed on both sides, so the expected defaults are
// written out here.
TEST(ReadLevel, AbsentOptionalKeysTakeTheirDefaults) {
    const Result<ParsedLevel> level = read_level(minimal_document());
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->start_facing, Facing::right);
    EXPECT_TRUE(level->finish_dialogue.empty());
    EXPECT_FALSE(level->is_final_level);
    // Unlike the three members above, timer is present in the minimal document: its value null is
    // what gives the empty optional, and leaving the key out is MissingField.
    EXPECT_FALSE(level->timer.has_value());
}

// The keywords come from the same functions that turn a kind into its name, so these loops check
// that names and reader agree in both directions. The loops for tiles and enemies run up to the
// count constants and cover a new kind once its count is raised.
TEST(ReadLevel, AcceptsEveryOrdinalAndKeywordOfEveryEnumeration) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        const std::string keyword = tile_keyword(TileKind(i));
        // Puts the three forms of one tile side by side, so i = 1 gives a row with 1, "1" and the
        // keyword; all three have to read as the same kind.
        const std::string row =
            "[[" + std::to_string(i) + ",\"" + std::to_string(i) + "\",\"" + keyword + "\"]]";
        const Result<ParsedLevel> level = read_level(document_with("tiles", row));
        ASSERT_TRUE(level.has_value()) << row;
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        EXPECT_EQ(level->tiles, (std::vector<TileRow>{{TileKind(i), TileKind(i), TileKind(i)}}));
    }
    for (int i = 0; i < ENEMY_KIND_COUNT; ++i) {
        const std::string keyword = enemy_keyword(EnemyKind(i));
        // The enemy is read once per form: the bare ordinal, the ordinal in quotes and the keyword
        // in quotes. All three elements are std::string, which lets the braced list settle on one
        // element type.
        for (const std::string& type :
             {std::to_string(i), "\"" + std::to_string(i) + "\"", "\"" + keyword + "\""}) {
            const std::string enemies = R"([{"pos":{"row":0,"col":0},"type":)" + type + "}]";
            const Result<ParsedLevel> level = read_level(document_with("enemies", enemies));
            ASSERT_TRUE(level.has_value()) << enemies;
            // at(0) throws on an empty list, so a lost enemy shows up as a failed test and not as
            // a read outside the vector.
            EXPECT_EQ(level->enemies.at(0).type, EnemyKind(i)) << enemies;
        }
    }
    // Facing and PlayerKind share this loop because both have the ordinals 0 and 1. The bound is a
    // plain 2, so a further member in either one is not covered until it is changed.
    for (int i = 0; i < 2; ++i) {
        for (const std::string& facing : {std::to_string(i), "\"" + std::to_string(i) + "\"",
                                          "\"" + std::string(facing_keyword(Facing(i))) + "\""}) {
            const Result<ParsedLevel> level = read_level(document_with("start_facing", facing));
            ASSERT_TRUE(level.has_value()) << facing;
            EXPECT_EQ(level->start_facing, Facing(i)) << facing;
        }
        for (const std::string& player :
             {std::to_string(i), "\"" + std::to_string(i) + "\"",
              "\"" + std::string(player_keyword(PlayerKind(i))) + "\""}) {
            const Result<ParsedLevel> level = read_level(document_with("player_type", player));
            ASSERT_TRUE(level.has_value()) << player;
            EXPECT_EQ(level->player_type, PlayerKind(i)) << player;
        }
    }
}

// What the raw bytes of a text must be agrees with the writer's own UTF-8 check, which
// decides between a string and a byte array.
TEST(ReadLevel, AcceptsExactlyWellFormedUtf8InTexts) {
    struct Utf8Case {
        std::string bytes;
        bool valid;
    };
    // Most rows sit right at a limit. C2 80 is U+0080, the first character that needs two bytes,
    // while C1 BF would be U+007F, which fits in one. E0 A0 80 is U+0800 and E0 9F BF would be
    // U+07FF. ED 9F BF is U+D7FF, just below the surrogates that start at ED A0 80. F0 90 80 80 is
    // U+10000, and F4 8F BF BF is U+10FFFF, the last code point.
    const Utf8Case cases[] = {
        {"\x7F", true},
        {"\xC2\x80", true},
        {"\xDF\xBF", true},
        {"\xC1\xBF", false},  // overlong
        {"\xE0\xA0\x80", true},
        {"\xE0\x9F\xBF", false},  // overlong
        {"\xED\x9F\xBF", true},
        {"\xED\xA0\x80", false},  // surrogate
        {"\xEE\x80\x80", true},
        {"\xEF\xBF\xBF", true},
        {"\xF0\x90\x80\x80", true},
        {"\xF0\x8F\xBF\xBF", false},  // overlong
        {"\xF4\x8F\xBF\xBF", true},
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xE2\x82", false},      // cut short
        {"\xE2\x28\xA1", false},  // bad continuation
        {"\xF0\x9F\x98", false},
    };
    for (const Utf8Case& c : cases) {
        // The bytes stand between quotes in a complete document, so in the rows that are cut short
        // the next byte is the closing quote. That is no continuation byte, and the string has to
        // be refused although the text goes on.
        const Result<ParsedLevel> level =
            read_level(document_with("start_dialogue", line("\"" + c.bytes + "\"")));
        // PrintToString() shows bytes that cannot be printed as escapes, which keeps the message
        // readable for malformed input.
        EXPECT_EQ(level.has_value(), c.valid) << testing::PrintToString(c.bytes);
    }
}

// The optional second argument receives a byte offset into the document, counted from 0, when
// reading fails.
TEST(ReadLevel, TellsWhereItStopped) {
    struct OffsetCase {
        std::string document;
        size_t offset;
    };
    // An unknown key is reported just past its closing quote: in {"name":1} the key fills bytes 1
    // to 6, hence 7. A bad value is reported at its first byte: 36 starts at 11 behind
    // {"tiles":[[, and 1e400 at 9 behind {"timer":. For the stray x the two spaces are skipped
    // first, which gives 13. A cut text gives its own length, 11, or 0 when empty.
    const OffsetCase cases[] = {
        {R"({"name":1})", 7},         // after the unknown key
        {R"({"tiles":[[36]]})", 11},  // at the bad tile
        {R"({"tiles":[]  x)", 13},    // at the stray byte
        {R"({"tiles":[])", 11},       // at the end of a cut text
        {"", 0},
        {R"({"timer":1e400,"x":1})", 9},  // at the huge number
    };
    for (const OffsetCase& c : cases) {
        // No row expects 999, so a reader that left the offset unset would fail in each of them.
        // Starting from 0 would hide that for the empty document.
        size_t offset = 999;
        EXPECT_FALSE(read_level(c.document, &offset).has_value()) << c.document;
        EXPECT_EQ(offset, c.offset) << c.document;
    }
}

}  // namespace

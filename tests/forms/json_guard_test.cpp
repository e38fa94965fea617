// The guard against the parser it stands in for: given no length to leave to the parser, it
// must report every fault of a text where the parser does, in the parser's words.
#include "forms/json_guard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>

namespace vornel::forms::detail {
namespace {

using Json = nlohmann::json;

// The verdict on one text, in a shape in which parser and guard can be compared. Left at its
// defaults it means that no fault was reported.
struct Outcome {
    bool fault = false;
    bool truncated = false;
    // Counts bytes from 0. ByParser and ByGuard both leave it at 0 when truncated is set, so
    // equality does not hang on it there.
    std::size_t offset = 0;
    std::string reason;

    bool operator==(const Outcome&) const = default;
};

// The test library uses this to print both sides of a failed comparison. A truncated outcome shows
// no offset, as it has none to tell.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    if (!outcome.fault) {
        return out << "JSON";
    }
    return out << (outcome.truncated ? "truncated: "
                                     : "at byte " + std::to_string(outcome.offset) + ": ")
               << outcome.reason;
}

// The parser's events, all taken; its fault as the form reader words it.
class Recorder final : public nlohmann::json_sax<Json> {
public:
    // The size is what tells a fault at the end of the text from one inside it.
    explicit Recorder(std::size_t size) : m_size(size) {}
    // True asks the parser to go on, here and in the other events, so only a fault or the end of
    // the text stops it.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& error) override {
        std::string_view what = error.what();
        what.remove_prefix(what.find("] ") + 2);
        if (what.starts_with("parse error")) {
            what.remove_prefix(what.find(": ") + 2);
        }
        // position counts the bytes read, the faulty one included, and reading past the end counts
        // as one more. For "[}" it is 2 with a size of 2, so the offset is 1; for "[" it is 2 with
        // a size of 1, so the text is truncated.
        outcome = {true, position > m_size, position > m_size ? 0 : position - 1,
                   std::string(what)};
        return false;
    }

    Outcome outcome;

private:
    std::size_t m_size;
};

Outcome ByParser(std::string_view text) {
    Recorder recorder(text.size());
    // The returned bool can be ignored: the outcome keeps its defaults unless parse_error was
    // called. Passing both ends of the text lets NUL bytes reach the parser.
    Json::sax_parse(text.data(), text.data() + text.size(), &recorder);
    return recorder.outcome;
}

// With 0 the guard reports every fault itself. With JsonGuard::kLongToken a fault in a token of
// ordinary length comes back as an empty Outcome.
Outcome ByGuard(std::string_view text, std::size_t longToken = 0) {
    JsonGuard guard(longToken);
    try {
        for (const char byte : text) {
            // char may be signed; the cast makes a byte such as 0xFF 255 and not -1.
            guard.Take(static_cast<unsigned char>(byte));
        }
        // Some faults show only here: each byte of "[1,2" is fine where it stands, and the missing
        // bracket is known once the text ends.
        guard.TakeEnd();
    } catch (const TokenFault& fault) {
        return {true, fault.truncated, fault.truncated ? 0 : fault.offset, fault.reason};
    }
    return {};
}

// Every kind of fault the parser finds, in every place it can find it.
constexpr std::string_view kTexts[] = {
    // Structure.
    "x",
    " ",
    "[",
    "{",
    "]",
    "}",
    ":",
    ",",
    "[1,]",
    "[1 2]",
    "[1,,2]",
    "[}",
    "{]",
    "{,}",
    "{\"a\" 1}",
    "{\"a\",1}",
    "{\"a\"}",
    "{\"a\":}",
    "{\"a\":1 \"b\":2}",
    "{\"a\":1,}",
    "{\"a\":1,\"b\"",
    "{1:2}",
    "{true:1}",
    "[1,2",
    "{\"a\":[1,{\"b\":null}]}",
    "[[[[]]]]",
    "[[]]]",
    "{} x",
    "{}{}",
    "[true false]",
    "[true,false,null]",
    "{\"a\":true}}",
    "[] \n\t\r ",
    "\n\n\n x",
    "[\"a\" \"b\"]",
    "{\"a\" \"b\"}",
    "{\"a\" [}",
    "[1 \"b\"]",
    "{\"a\":1 2}",
    "\"x\" 1",
    "1 x",
    "[1]x",
    "[1}",
    "{\"a\":1]",
    // The end of the text, and a NUL byte between tokens, which the parser takes for it.
    std::string_view("{}\0x", 4),
    std::string_view("[\0]", 3),
    std::string_view("\0", 1),
    std::string_view("[1\0", 3),
    std::string_view("{\"a\":1}  \0 x", 12),
    // Byte-order marks.
    "\xEF\xBB\xBF{}",
    "\xEF\xBB{}",
    "\xEF",
    "\xEF\xBB\xBF",
    "\xEF\xBB\xBFx",
    // Literals.
    "tru",
    "trux",
    "nul",
    "nulL",
    "fals",
    "false",
    "[t]",
    "{\"a\":nx}",
    "{\"a\" true}",
    // Numbers.
    "-",
    "-x",
    "-0",
    "-01",
    "01",
    "00",
    "1.",
    "1.x",
    "1.5",
    "1e",
    "1e+",
    "1e+x",
    "1E5",
    "1e-",
    "1.5e-3x",
    "0x",
    "1-2",
    "[-]",
    "[1.]",
    "[1e]",
    "{\"a\":1.e}",
    "123456789012345678901234567890",
    "-123456789012345678901234567890",
    "0.0000000000000000000000000001",
    // Numbers the parser cannot hold as a double, and the largest it can.
    "1e400",
    "-1e400",
    "[1e308]",
    "[1.7976931348623157e308]",
    "[1.7976931348623158e308]",
    "[1.7976931348623159e308]",
    "[17976931348623157e292]",
    "[17976931348623159e292]",
    "[0.0000001e315]",
    "[0.00000001e317]",
    "[1e99999999999999999999999]",
    "[1e-99999999999]",
    "[0e99999]",
    "[0.000e400]",
    "{\"a\" 1e400}",
    // Strings.
    "\"abc",
    "\"a\\",
    "\"a\\x\"",
    "\"\\u12\"",
    "\"\\u12g4\"",
    "\"\\u",
    "\"\\uD800\"",
    "\"\\uD800\\u0041\"",
    "\"\\uD800x\"",
    "\"\\uD800\\x\"",
    "\"\\uD800\\",
    "\"\\uD800\\uDC0",
    "\"\\uDC00\"",
    "\"\\uD834\\uDD1E\"",
    "\"\\u00e9\\n\\t\\/\\b\\f\\r\\\"\\\\\"",
    "\"\x01\"",
    "\"\t\"",
    "\"\n\"",
    "\"\b\"",
    "\"\f\"",
    "\"\r\"",
    "\"\x0b\"",
    "\"\x1f\"",
    std::string_view("\"\0\"", 3),
    "\"\x7f\"",
    "\"\xC0\"",
    "\"\xC1\xBF\"",
    "\"\xC2\"",
    "\"\xC2\x41\"",
    "\"\xC3\xA9\"",
    "\"\xE0\x80\x80\"",
    "\"\xE0\xA0\x80\"",
    "\"\xED\xA0\x80\"",
    "\"\xED\x9F\xBF\"",
    "\"\xEE\x80\"",
    "\"\xF0\x80\"",
    "\"\xF0\x90\x80\x80\"",
    "\"\xF4\x8F\xBF\xBF\"",
    "\"\xF4\x90\x80\x80\"",
    "\"\xF5\"",
    "\"\xFF\"",
    "\"\x80\"",
    "{\"a\x01\":1}",
    "{\"a\" \"b\x01\"}",
    "[1 \"\\x\"]",
    "{\"a\":1 \"\xC0\"}",
    "{} \"abc",
    "{} \"abc\"",
};

// Valid texts are in the table too, and on those both sides must find nothing. A row with a NUL
// byte needs its length given, because a view made from a bare literal ends at the first NUL.
TEST(JsonGuardTest, FindsEveryFaultWhereTheParserDoesInItsWords) {
    for (const std::string_view text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(ByGuard(text), ByParser(text));
    }
}

// Around the largest number a double holds, rounded as the parser's conversion rounds: the half
// way to the next power of two is too large. (The guard quotes such a long number cut.)
TEST(JsonGuardTest, FindsTheNumbersTooLargeForADoubleAsTheParserDoes) {
    // A whole number of 309 digits.
    constexpr std::string_view kHalfWayUp =
        "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
        "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
        "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
        "510704342711559699508093042880177904174497792";
    // A thousandth below the half way, so it rounds down to the largest double. Further digits
    // behind .999 bring it closer but never up to the half way.
    const std::string below =
        "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
        "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
        "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
        "510704342711559699508093042880177904174497791.999";
    // Three of these are the half-way number written differently: putting its 309 digits behind
    // the point takes e309 to undo, three zeros before them take e312, and a zero added at the end
    // takes e-1. The 500 extra digits check that a tail far beyond a double's precision is weighed
    // properly.
    for (const std::string& text :
         {"[" + std::string(kHalfWayUp) + "]", "[" + below + "]", "[" + below + "9]",
          "[" + std::string(kHalfWayUp) + "e-1]", "[0." + std::string(kHalfWayUp) + "e309]",
          "[0.000" + std::string(kHalfWayUp) + "e312]", "[" + std::string(kHalfWayUp) + "0e-1]",
          "[" + below + std::string(500, '9') + "]", "[" + below + std::string(500, '0') + "1]"}) {
        SCOPED_TRACE(text);
        const Outcome parser = ByParser(text);
        const Outcome guard = ByGuard(text);
        EXPECT_EQ(guard.fault, parser.fault);
        EXPECT_EQ(guard.offset, parser.offset);
        // The first 25 characters are the wording up to the opening quote mark, so 30 also cover
        // the start of the number and stay clear of the guard's cut.
        EXPECT_EQ(guard.reason.substr(0, 30), parser.reason.substr(0, 30));
    }
}

// Texts near a form file's, each a few bytes changed at random.
TEST(JsonGuardTest, AgreesWithTheParserOnChangedForms) {
    // Valid JSON that has a byte-order mark, escapes, a surrogate pair, an exponent and empty
    // containers for the changes to break.
    const std::string form =
        "\xEF\xBB\xBF{\"format\": \"vornel-form\", \"version\": 1, \"controls\": [{\"name\": "
        "\"A\\u00e9\\uD834\\uDD1E\xC3\xA9\", \"class\": \"Ostrel\", \"properties\": {\"Font\": "
        "{\"name\": \"Sans\", \"size\": 9.75e0, \"bold\": true, \"italic\": false}, \"Text\": "
        "\"a\\nb\", \"MaxLength\": -12, \"Enabled\": null}}, [], {}]}\n";
    // Bytes that mean something to JSON, along with a control character and bytes that are only
    // valid UTF-8 in the right company, if at all.
    constexpr std::string_view kBytes = "{}[]:,\"\\ \n\t-+.eE0159tfnulrsabx\x01\x80\xC3\xED\xF4";
    // The seed is fixed and the numbers are used through % alone, without a distribution, so each
    // run goes through the same texts.
    std::mt19937 random(21);
    for (int i = 0; i < 20000; ++i) {
        std::string text = form;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c) {
            // The + 1 allows an insertion at the very end, and keeps the divisor above zero once
            // an earlier change has emptied the text. Erasing and overwriting therefore have to
            // check at against the size.
            const std::size_t at = random() % (text.size() + 1);
            const char byte = kBytes[random() % kBytes.size()];
            switch (random() % 4) {
                case 0:
                    text.insert(at, 1, byte);
                    break;
                case 1:
                    if (at < text.size()) {
                        text.erase(at, 1);
                    }
                    break;
                case 2:
                    // Cuts the text off at a random place, which gives the truncated cases.
                    text.resize(at);
                    break;
                default:
                    if (at < text.size()) {
                        text[at] = byte;
                    }
                    break;
            }
        }
        const Outcome parser = ByParser(text);
        const Outcome guard = ByGuard(text);
        if (parser.fault && text.empty()) {
            continue;  // nothing read: the reader says the file is empty
        }
        // ASSERT ends the loop at the first disagreement, where EXPECT could print thousands.
        ASSERT_EQ(guard, parser) << testing::PrintToString(text);
    }
}

std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

// A fault in a token of the length a form file's tokens have is the parser's to word; one in a
// longer token is the guard's, whose quote keeps the start and the end of what the parser read.
TEST(JsonGuardTest, CutsTheQuoteOfALongToken) {
    // Both texts are faulty, an unclosed string and a number too large, but their tokens have only
    // 4001 bytes, so the guard stays silent.
    EXPECT_EQ(ByGuard("\"" + std::string(4000, 'x'), JsonGuard::kLongToken), Outcome{});
    EXPECT_EQ(ByGuard("[1" + std::string(4000, '0') + "]", JsonGuard::kLongToken), Outcome{});

    // Blanks count towards the length as well. What was read is 5002 bytes, of which 32 are kept
    // at each end, leaving 4938; a newline is shown as <U+000A> but counts as one byte.
    EXPECT_EQ(
        ByGuard("[" + std::string(5000, '\n') + "x", JsonGuard::kLongToken),
        (Outcome{true, false, 5001,
                 "syntax error while parsing value - invalid literal; last read: '[" +
                     Repeat("<U+000A>", 31) + "<4938 bytes>" + Repeat("<U+000A>", 31) + "x'"}));
    // The number has 5001 bytes, and 5001 - 64 is 4937. The offset is that of its last digit.
    EXPECT_EQ(ByGuard("[1" + std::string(5000, '0') + "]", JsonGuard::kLongToken),
              (Outcome{true, false, 5001,
                       "number overflow parsing '1" + std::string(31, '0') + "<4937 bytes>" +
                           std::string(32, '0') + "'"}));
    // The long string is well formed but stands where a colon belongs. The fault is placed at its
    // closing quote, byte 5006, and this message quotes no text, so there is nothing to cut.
    EXPECT_EQ(ByGuard("{\"a\" \"" + std::string(5000, 'k') + "\"}", JsonGuard::kLongToken),
              (Outcome{true, false, 5006,
                       "syntax error while parsing object separator - unexpected string literal; "
                       "expected ':'"}));
    // Being truncated, this one has offset 0, and its quote is cut like the others.
    EXPECT_EQ(ByGuard("[\"" + std::string(5000, 'k'), JsonGuard::kLongToken),
              (Outcome{true, true, 0,
                       "syntax error while parsing value - invalid string: missing closing quote; "
                       "last read: '\"" +
                           std::string(31, 'k') + "<4937 bytes>" + std::string(32, 'k') + "'"}));
    // A cut keeps whole characters: "\u00e9" is two bytes.
    const std::string text = "\"" + std::string(30, 'a') + Repeat("\xC3\xA9", 3000) + "\x01";
    // The token has 1 + 30 + 6000 + 1 = 6032 bytes. The 32nd byte from the start is the first half
    // of a character, and so the start keeps 31; the last 32 would begin with a second half, and
    // so the end keeps 31 as well: 15 characters and the \x01. That leaves 6032 - 62 = 5970.
    EXPECT_EQ(ByGuard(text, JsonGuard::kLongToken),
              (Outcome{true, false, text.size() - 1,
                       "syntax error while parsing value - invalid string: control character "
                       "U+0001 (SOH) must be escaped to \\u0001; last read: '\"" +
                           std::string(30, 'a') + "<5970 bytes>" + Repeat("\xC3\xA9", 15) +
                           "<U+0001>'"}));
}

}  // namespace
}  // namespace vornel::forms::detail

/*
 * Runs a byte-by-byte state machine over JSON text and, when a fault turns up after a long run of
 * pending bytes, throws a TokenFault in the parser's words with a shortened quote. TakeOther hands
 * a byte to the handler for the current mode; Between starts tokens, the other handlers carry them
 * on, and TokenDone or EndNumber moves the grammar state forward. That state is m_expect with the
 * stack m_arrays, while m_pending, m_head and m_tail follow the text to quote. TakeEnd must follow
 * the last byte, since a number that ends the text or a bracket left open may come to light only
 * there. Mode kOff is final, so one guard serves one text.
 */
#include "forms/json_guard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace vornel::forms::detail {
namespace {

// The parser's words for a control character in a string.
constexpr const char* kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

constexpr const char* kBadHex = "invalid string: '\\u' must be followed by 4 hex digits";
constexpr const char* kNoLowHalf =
    "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
constexpr const char* kIllFormed = "invalid string: ill-formed UTF-8 byte";
constexpr const char* kInvalidLiteral = "invalid literal";

// Takes an int so that kEnd, which is -1, can be passed and counts as no digit; HexValue answers
// -1 for it.
[[nodiscard]] bool IsDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

[[nodiscard]] int HexValue(int byte) {
    if (IsDigit(byte)) {
        return byte - '0';
    }
    if (byte >= 'A' && byte <= 'F') {
        return byte - 'A' + 10;
    }
    if (byte >= 'a' && byte <= 'f') {
        return byte - 'a' + 10;
    }
    return -1;
}

// The bytes as the parser quotes them: a control character as "<U+XXXX>".
void AppendQuoted(std::string& out, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast, and the
        // test below would escape them as control characters.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte <= 0x1F) {
            // Eight characters and the terminating null: 0x0A becomes "<U+000A>".
            char escaped[9];
            std::snprintf(escaped, sizeof escaped, "<U+%.4X>", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
}

[[nodiscard]] bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

// Handles kEnd and the bytes Take does not settle itself. Take raises m_taken only after this
// returns, so in the handlers m_taken is the offset of the current byte, and at the end of the
// text it is the length.
void JsonGuard::TakeOther(int byte) {
    switch (m_mode) {
        case Mode::kOff:
            return;
        case Mode::kStart:
            if (byte == 0xEF) {
                Push(0xEF);
                m_mode = Mode::kByteOrderMark;
                m_literal = "\xEF\xBB\xBF";
                m_literalAt = 1;
                return;
            }
            // Without a byte order mark the first byte already belongs to the JSON, so it goes on
            // to Between in the same call. Empty text arrives here as kEnd.
            m_mode = Mode::kBetween;
            Between(byte);
            return;
        case Mode::kByteOrderMark:
            PushIfByte(byte);
            // The cast brings the expected char into 0..255 like `byte`; as a negative char, 0xBB
            // would not match. kEnd matches none of the three.
            if (byte != static_cast<unsigned char>(m_literal[m_literalAt])) {
                LexicalFault("invalid BOM; must be 0xEF 0xBB 0xBF if given", byte == kEnd);
            } else if (++m_literalAt == 3) {
                m_mode = Mode::kBetween;
            }
            return;
        case Mode::kBetween:
            Between(byte);
            return;
        case Mode::kString:
        case Mode::kEscape:
        case Mode::kLowBackslash:
        case Mode::kLowU:
            String(byte);
            return;
        case Mode::kHex:
            Hex(byte);
            return;
        case Mode::kUtf8:
            Utf8(byte);
            return;
        case Mode::kNumber:
            NumberByte(byte);
            return;
        case Mode::kLiteral:
            Literal(byte);
            return;
    }
}

// Changes no state. m_arrays.back() is read only under kAfterValue, which ValueDone sets only
// while a bracket is open, so the vector is not empty there.
bool JsonGuard::Allowed(char open) const {
    switch (open) {
        case '{':
        case '[':
        case '-':
        case 't':
            return m_expect == Expect::kValue;
        case '"':
            return m_expect == Expect::kValue || m_expect == Expect::kKey;
        case '}':
            // An object closes right after its `{` or after a complete member. A comma clears
            // m_first, so the last `}` of `{"a":1,}` is refused, and `[1,]` likewise below.
            return (m_expect == Expect::kKey && m_first) ||
                   (m_expect == Expect::kAfterValue && !m_arrays.back());
        case ']':
            return (m_expect == Expect::kValue && m_first) ||
                   (m_expect == Expect::kAfterValue && m_arrays.back());
        case ':':
            return m_expect == Expect::kColon;
        case ',':
            return m_expect == Expect::kAfterValue;
        default:
            return false;
    }
}

void JsonGuard::Open(bool array) {
    m_arrays.push_back(array);
    m_expect = array ? Expect::kValue : Expect::kKey;
    m_first = true;
}

// A closed list or object is itself a value of what surrounds it: in `[[]]` the inner `]` leads to
// kAfterValue, the outer one to kEndOfText. The pop comes first because ValueDone looks at what is
// still open. Allowed must have accepted the bracket, or the stack could be empty.
void JsonGuard::Close() {
    m_arrays.pop_back();
    ValueDone();
}

void JsonGuard::ValueDone() {
    m_expect = m_arrays.empty() ? Expect::kEndOfText : Expect::kAfterValue;
    m_first = false;
}

void JsonGuard::TokenDone() {
    // A misplaced string or literal is reported once it is complete, so a fault inside it wins:
    // `{trux` counts as an invalid literal, `{true` as an unexpected one.
    if (m_unexpected != nullptr) {
        SyntaxFault(m_unexpected, false, m_taken);
        return;
    }
    m_mode = Mode::kBetween;
    // With kKey, only a string gets here without m_unexpected set; it was a key, so no value has
    // ended yet.
    if (m_expect == Expect::kKey) {
        m_expect = Expect::kColon;
        m_first = false;
    } else {
        ValueDone();
    }
}

void JsonGuard::Between(int byte) {
    const auto structural = [&](char open, const char* name) {
        // Pushed before the check, so that a refused byte still counts towards the length that
        // decides who reports the fault.
        Push(static_cast<unsigned char>(byte));
        if (!Allowed(open)) {
            SyntaxFault(name, false, m_taken);
            return;
        }
        switch (open) {
            case '{':
            case '[':
                Open(open == '[');
                break;
            case '}':
            case ']':
                Close();
                break;
            case ':':
                m_expect = Expect::kValue;
                m_first = false;
                break;
            default:  // ','
                m_expect = m_arrays.back() ? Expect::kValue : Expect::kKey;
                m_first = false;
                break;
        }
    };
    // Unlike a string or number, a literal does not restart the pending text, so a long list of
    // `true,true,` adds up to one long run. The first letter is matched already, hence m_literalAt
    // is 1.
    const auto literal = [&](const char* text, const char* name) {
        Push(static_cast<unsigned char>(byte));
        m_unexpected = Allowed('t') ? nullptr : name;
        m_literal = text;
        m_literalAt = 1;
        m_mode = Mode::kLiteral;
    };
    switch (byte) {
        // Take settles spaces and line feeds between tokens, but they still come here as the first
        // byte of the text or as the byte that ends a number.
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            Push(static_cast<unsigned char>(byte));
            return;
        case '{':
            return structural('{', "'{'");
        case '[':
            return structural('[', "'['");
        case '}':
            return structural('}', "'}'");
        case ']':
            return structural(']', "']'");
        case ':':
            return structural(':', "':'");
        case ',':
            return structural(',', "','");
        case '"':
            Restart('"');
            m_unexpected = Allowed('"') ? nullptr : "string literal";
            m_mode = Mode::kString;
            return;
        case 't':
            return literal("true", "true literal");
        case 'f':
            return literal("false", "false literal");
        case 'n':
            return literal("null", "null literal");
        case '\0':
        case kEnd:
            // The parser takes a NUL byte between tokens for the end of the text.
            PushIfByte(byte);
            // After a complete value the guard turns off, and bytes behind such a NUL are merely
            // counted. If something is still expected, it is a fault, marked truncated for the
            // real end but not for a NUL.
            if (m_expect == Expect::kEndOfText) {
                m_mode = Mode::kOff;
            } else {
                SyntaxFault("end of input", byte == kEnd, m_taken);
            }
            return;
        default:
            break;
    }
    if (byte == '-' || IsDigit(byte)) {
        Restart(static_cast<unsigned char>(byte));
        m_unexpected = Allowed('-') ? nullptr : "number literal";
        m_mode = Mode::kNumber;
        m_number = byte == '-' ? Number::kMinus : byte == '0' ? Number::kZero : Number::kWhole;
        m_digitCount = 0;
        m_moreDigits = false;
        m_wholeDigits = 0;
        m_fractionZeros = 0;
        m_exponent = 0;
        m_negativeExponent = false;
        // A leading zero is not stored: m_digits starts at the first significant digit, and
        // Overflows reads m_digitCount 0 as the value zero.
        if (byte != '-' && byte != '0') {
            m_digits[m_digitCount++] = static_cast<char>(byte);
            m_wholeDigits = 1;
        }
        return;
    }
    Push(static_cast<unsigned char>(byte));
    LexicalFault(kInvalidLiteral, false);
}

void JsonGuard::String(int byte) {
    PushIfByte(byte);
    // The escape modes are tested before the plain ones because a quote or backslash means
    // something else there: the quote after a backslash does not close the string.
    if (m_mode == Mode::kEscape) {
        switch (byte) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                m_mode = Mode::kString;
                return;
            case 'u':
                m_mode = Mode::kHex;
                // Marks the first escape of a possible pair; the second one sets m_low, which
                // tells Hex which half it is checking.
                m_low = false;
                m_hexDigits = 0;
                m_codepoint = 0;
                return;
            default:
                return LexicalFault("invalid string: forbidden character after backslash",
                                    byte == kEnd);
        }
    }
    if (m_mode == Mode::kLowBackslash || m_mode == Mode::kLowU) {
        if (byte != (m_mode == Mode::kLowBackslash ? '\\' : 'u')) {
            return LexicalFault(kNoLowHalf, byte == kEnd);
        }
        if (m_mode == Mode::kLowBackslash) {
            m_mode = Mode::kLowU;
        } else {
            m_mode = Mode::kHex;
            m_low = true;
            m_hexDigits = 0;
            m_codepoint = 0;
        }
        return;
    }
    // Has to precede the control character test: kEnd is -1, which is also below 0x1F and would
    // index kControlNames out of bounds.
    if (byte == kEnd) {
        return LexicalFault("invalid string: missing closing quote", true);
    }
    if (byte == '"') {
        return TokenDone();
    }
    if (byte == '\\') {
        m_mode = Mode::kEscape;
        return;
    }
    if (byte <= 0x1F) {
        static const char* const kLonger[32] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, "\\b",   "\\t",
                                                "\\n",   nullptr, "\\f",   "\\r",   nullptr};
        // The longest result stays below 80 characters, and LexicalFault copies it into a string
        // before this buffer goes away.
        char what[96];
        std::snprintf(
            what, sizeof what,
            "invalid string: control character U+%.4X (%s) must be escaped to \\u%.4X%s%s",
            static_cast<unsigned>(byte), kControlNames[byte], static_cast<unsigned>(byte),
            kLonger[byte] != nullptr ? " or " : "", kLonger[byte] != nullptr ? kLonger[byte] : "");
        return LexicalFault(what, false);
    }
    if (byte < 0x80) {
        return;
    }
    // The second to fourth bytes of a character, as RFC 3629 bounds them.
    const auto expect = [&](std::initializer_list<std::uint8_t> ranges) {
        std::size_t i = 0;
        for (const std::uint8_t bound : ranges) {
            m_ranges[i++] = bound;
        }
        m_range = 0;
        m_rangesEnd = static_cast<std::uint8_t>(i);
        m_mode = Mode::kUtf8;
    };
    if (byte >= 0xC2 && byte <= 0xDF) {
        expect({0x80, 0xBF});
    } else if (byte == 0xE0) {
        // A second byte below 0xA0 would spell a character under U+0800, which fits in two bytes.
        expect({0xA0, 0xBF, 0x80, 0xBF});
    } else if (byte == 0xED) {
        // ED A0 80 would be the surrogate U+D800, so the second byte stops at 0x9F. This test must
        // stay ahead of the wider E1..EF range.
        expect({0x80, 0x9F, 0x80, 0xBF});
    } else if (byte >= 0xE1 && byte <= 0xEF) {
        expect({0x80, 0xBF, 0x80, 0xBF});
    } else if (byte == 0xF0) {
        // F0 90 80 80 is U+10000, the lowest character that needs four bytes.
        expect({0x90, 0xBF, 0x80, 0xBF, 0x80, 0xBF});
    } else if (byte >= 0xF1 && byte <= 0xF3) {
        expect({0x80, 0xBF, 0x80, 0xBF, 0x80, 0xBF});
    } else if (byte == 0xF4) {
        // F4 8F BF BF is U+10FFFF, the last code point.
        expect({0x80, 0x8F, 0x80, 0xBF, 0x80, 0xBF});
    } else {
        // Reached by a continuation byte that no character began, by 0xC0 and 0xC1, which could
        // start only overlong forms, and by 0xF5 and up.
        LexicalFault(kIllFormed, false);
    }
}

void JsonGuard::Hex(int byte) {
    PushIfByte(byte);
    const int digit = HexValue(byte);
    if (digit < 0) {
        return LexicalFault(kBadHex, byte == kEnd);
    }
    // Four digits fill the 16 bits exactly, starting from the zero set when the escape began: 00e9
    // gives 0, 0, 0xE, 0xE9.
    m_codepoint = static_cast<std::uint16_t>(m_codepoint << 4 | digit);
    if (++m_hexDigits < 4) {
        return;
    }
    const bool high = m_codepoint >= 0xD800 && m_codepoint <= 0xDBFF;
    const bool low = m_codepoint >= 0xDC00 && m_codepoint <= 0xDFFF;
    if (m_low) {
        if (!low) {
            return LexicalFault(kNoLowHalf, false);
        }
        m_mode = Mode::kString;
    } else if (high) {
        m_mode = Mode::kLowBackslash;
    } else if (low) {
        LexicalFault("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF", false);
    } else {
        m_mode = Mode::kString;
    }
}

// Checks one byte against the current pair of bounds. For E2 82 AC, 0x82 moves m_range from 0 to 2
// and 0xAC moves it to 4, which is m_rangesEnd, so the character is complete.
void JsonGuard::Utf8(int byte) {
    PushIfByte(byte);
    if (byte == kEnd || byte < m_ranges[m_range] || byte > m_ranges[m_range + 1]) {
        return LexicalFault(kIllFormed, byte == kEnd);
    }
    m_range = static_cast<std::uint8_t>(m_range + 2);
    if (m_range == m_rangesEnd) {
        m_mode = Mode::kString;
    }
}

void JsonGuard::NumberByte(int byte) {
    const auto digit = [&](bool whole) {
        Push(static_cast<unsigned char>(byte));
        // Zeros before the first significant digit are not stored, but those after the point shift
        // the magnitude: 0.05 keeps the digit 5 and one fraction zero. In 10.05 the zeros follow a
        // 1 and are stored.
        if (m_digitCount == 0 && byte == '0') {
            if (!whole) {
                ++m_fractionZeros;
            }
            return;
        }
        if (whole) {
            ++m_wholeDigits;
        }
        // Past kDigits the digits are dropped, though whole ones were still counted above, so the
        // magnitude stays exact. A dropped zero changes nothing; another digit makes the value
        // slightly larger than the kept ones say.
        if (m_digitCount < kDigits) {
            m_digits[m_digitCount++] = static_cast<char>(byte);
        } else if (byte != '0') {
            m_moreDigits = true;
        }
    };
    const auto next = [&](Number state) {
        Push(static_cast<unsigned char>(byte));
        m_number = state;
    };
    const bool isDigit = IsDigit(byte);
    switch (m_number) {
        case Number::kMinus:
            if (!isDigit) {
                PushIfByte(byte);
                return LexicalFault("invalid number; expected digit after '-'", byte == kEnd);
            }
            digit(true);
            m_number = byte == '0' ? Number::kZero : Number::kWhole;
            return;
        case Number::kZero:
        case Number::kWhole:
            // Nothing may extend a leading zero: in `01` the 1 ends the number 0 and starts a
            // second number, which is then out of place.
            if (isDigit && m_number == Number::kWhole) {
                return digit(true);
            }
            if (byte == '.') {
                return next(Number::kPoint);
            }
            if (byte == 'e' || byte == 'E') {
                return next(Number::kExponent);
            }
            break;
        case Number::kPoint:
            if (!isDigit) {
                PushIfByte(byte);
                return LexicalFault("invalid number; expected digit after '.'", byte == kEnd);
            }
            digit(false);
            m_number = Number::kFraction;
            return;
        case Number::kFraction:
            if (isDigit) {
                return digit(false);
            }
            if (byte == 'e' || byte == 'E') {
                return next(Number::kExponent);
            }
            break;
        case Number::kExponent:
            if (byte == '+' || byte == '-') {
                m_negativeExponent = byte == '-';
                return next(Number::kSign);
            }
            if (!isDigit) {
                PushIfByte(byte);
                return LexicalFault("invalid number; expected '+', '-', or digit after exponent",
                                    byte == kEnd);
            }
            // A digit right after `e` passes this check and the next one, so `1e5` reaches the
            // exponent digits without a sign.
            [[fallthrough]];
        case Number::kSign:
            if (!isDigit) {
                PushIfByte(byte);
                return LexicalFault("invalid number; expected digit after exponent sign",
                                    byte == kEnd);
            }
            [[fallthrough]];
        case Number::kExponentDigits:
            if (!isDigit) {
                break;
            }
            Push(static_cast<unsigned char>(byte));
            m_number = Number::kExponentDigits;
            // Far beyond any exponent that decides anything; the count of digits cannot reach it.
            m_exponent = std::min<std::int64_t>(m_exponent * 10 + (byte - '0'), 1'000'000'000'000);
            return;
    }
    // The byte ends the number: the parser reads it again as the start of what follows.
    EndNumber();
    // EndNumber leaves another mode when it found a fault, and the byte must then not be taken
    // again. It has not been pushed yet, so in `[12]` the `]` is counted once, by Between.
    if (m_mode == Mode::kBetween) {
        Between(byte);
    }
}

void JsonGuard::EndNumber() {
    // The current byte is already the one after the number, so m_taken - 1 is the number's last
    // byte. Being out of place is checked before overflow: `{1e999` counts as an unexpected
    // number.
    if (m_unexpected != nullptr) {
        SyntaxFault(m_unexpected, false, m_taken - 1);
        return;
    }
    if (Overflows()) {
        Fault("number overflow parsing '" + Quote() + "'", false, m_taken - 1);
        return;
    }
    m_mode = Mode::kBetween;
    ValueDone();
}

bool JsonGuard::Overflows() const {
    if (m_digitCount == 0) {
        return false;
    }
    const std::int64_t exponent = m_negativeExponent ? -m_exponent : m_exponent;
    // The power of ten of the first significant digit: 2 for 123.4, with three whole digits, and
    // -3 for 0.005, with two fraction zeros. Adding the exponent gives the power of the whole
    // number, so 0.005e311 comes to 308.
    const std::int64_t lead = (m_wholeDigits > 0 ? m_wholeDigits - 1 : -(m_fractionZeros + 1));
    const std::int64_t power = lead + exponent;
    if (power != 308) {
        return power > 308;
    }
    // Between 1e308 and 1e309: as the parser's conversion rounds it.
    std::string text(1, m_digits[0]);
    // Puts the point after the first digit, whatever the original form: 17e307 becomes 1.7e308,
    // which fits a double, and 18e307 becomes 1.8e308, which does not.
    text += '.';
    text.append(m_digits.data() + 1, m_digitCount - 1);
    // One more nonzero digit stands for all those dropped, so a value just above a rounding
    // boundary is not taken to lie on it.
    if (m_moreDigits) {
        text += '1';
    }
    text += "e308";
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars reports the error and leaves `value` at 0, so a look at `value` alone
    // would miss it.
    return read.ec == std::errc::result_out_of_range || std::isinf(value);
}

void JsonGuard::Literal(int byte) {
    PushIfByte(byte);
    if (byte != m_literal[m_literalAt]) {
        return LexicalFault(kInvalidLiteral, byte == kEnd);
    }
    // The terminating null of the expected word marks its end. Whatever follows is a new token:
    // the s in `nulls` is judged by Between.
    if (m_literal[++m_literalAt] == '\0') {
        TokenDone();
    }
}

// The bar splits what goes before the fault's description from what goes after it, and both
// callers rely on finding one. A lexical fault where a value is due has nothing to add after the
// bar.
std::string JsonGuard::Context(bool lexical) const {
    switch (m_expect) {
        case Expect::kKey:
            return "object key|; expected string literal";
        case Expect::kColon:
            return "object separator|; expected ':'";
        case Expect::kAfterValue:
            return m_arrays.back() ? "array|; expected ']'" : "object|; expected '}'";
        case Expect::kEndOfText:
            return "value|; expected end of input";
        case Expect::kValue:
        default:
            return lexical ? "value|" : "value|; expected '[', '{', or a literal";
    }
}

void JsonGuard::LexicalFault(const char* what, bool atEnd) {
    // Checked before any text is built, so a fault left to the parser costs no message here.
    if (m_pending <= m_longToken) {
        m_mode = Mode::kOff;
        return;
    }
    const std::string context = Context(true);
    const std::size_t bar = context.find('|');
    Fault("syntax error while parsing " + context.substr(0, bar) + " - " + what + "; last read: '" +
              Quote() + "'" + context.substr(bar + 1),
          atEnd, m_taken);
}

// The reason holds no quote, yet the pending length still decides whether it is reported here. The
// offset is a parameter because EndNumber reports a byte that has already gone by.
void JsonGuard::SyntaxFault(const char* unexpected, bool atEnd, std::size_t offset) {
    if (m_pending <= m_longToken) {
        m_mode = Mode::kOff;
        return;
    }
    const std::string context = Context(false);
    const std::size_t bar = context.find('|');
    Fault("syntax error while parsing " + context.substr(0, bar) + " - unexpected " + unexpected +
              context.substr(bar + 1),
          atEnd, offset);
}

void JsonGuard::Fault(std::string reason, bool atEnd, std::size_t offset) {
    // Repeated for EndNumber, which comes here directly when a number overflows.
    if (m_pending <= m_longToken) {
        m_mode = Mode::kOff;
        return;
    }
    m_mode = Mode::kOff;
    throw TokenFault{offset, atEnd, std::move(reason)};
}

std::string JsonGuard::Quote() const {
    std::string quote;
    // Up to 64 bytes, head and ring together still hold everything. With 40 pending, bytes 0 to 31
    // come from m_head and bytes 32 to 39 from slots 0 to 7 of m_tail.
    if (m_pending <= 2 * kEdge) {
        const std::size_t head = std::min(m_pending, kEdge);
        AppendQuoted(quote, m_head.data(), head);
        for (std::size_t i = head; i < m_pending; ++i) {
            AppendQuoted(quote, &m_tail[i % kEdge], 1);
        }
        return quote;
    }
    // The start and the end, each cut where a character starts.
    std::size_t head = kEdge;
    // Looks back for the first byte of the last character and drops that character if it is cut. A
    // head ending in E2 82 lacks the third byte and shrinks to 30; one ending in C3 A9 is whole
    // and stays 32. A cut character has at most three bytes here.
    for (std::size_t back = 1; back <= 3 && back <= head; ++back) {
        const auto byte = static_cast<unsigned char>(m_head[head - back]);
        if (byte >= 0xC0) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            if (length > back) {
                head -= back;
            }
            break;
        }
        if (byte < 0x80) {
            break;
        }
    }
    std::size_t tail = kEdge;
    std::array<char, kEdge> end{};
    for (std::size_t i = 0; i < kEdge; ++i) {
        // Unrolls the ring from its oldest byte: with 100 pending that is byte 68, in slot 4.
        end[i] = m_tail[(m_pending - kEdge + i) % kEdge];
    }
    std::size_t skip = 0;
    // Up to three leading continuation bytes belong to a character that began in the omitted part,
    // so they are left out too.
    while (skip < 3 && IsContinuation(end[skip])) {
        ++skip;
    }
    tail -= skip;
    AppendQuoted(quote, m_head.data(), head);
    quote += '<';
    // Counts the bytes trimmed at both cuts as omitted: 5000 pending ASCII bytes give "<4936
    // bytes>".
    quote += std::to_string(m_pending - head - tail);
    quote += " bytes>";
    AppendQuoted(quote, end.data() + skip, tail);
    return quote;
}

}  // namespace vornel::forms::detail

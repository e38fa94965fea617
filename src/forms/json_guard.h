// Follows a JSON text byte by byte as nlohmann's parser takes it, and foresees where the parser
// will find that the text is not JSON. The parser's message for such a fault quotes everything
// it read since the start of the last string or number (a whole huge string, or megabytes of
// line feeds as "<U+000A>" each), and makes several copies of that quote while it builds the
// message; when that text is long, the guard reports the fault in the parser's place, with the
// parser's own words and the quote cut, before the parser makes any of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornel::forms::detail {

// A fault the guard reports in the parser's place.
struct TokenFault {
    std::size_t offset = 0;  // of the byte where the text stops being JSON
    bool truncated = false;  // the text ends before the JSON does
    std::string reason;      // as the parser words it, its quote of the text cut
};

class JsonGuard {
public:
    // The guard leaves a fault to the parser while the text the parser would quote is at most
    // `longToken` bytes: the parser's message is then the same as it always was.
    static constexpr std::size_t kLongToken = 4096;

    explicit JsonGuard(std::size_t longToken = kLongToken) : m_longToken(longToken) {}

    // Takes the next byte the parser reads; throws TokenFault when that byte shows the fault
    // and the text the parser would quote is long.
    void Take(unsigned char byte) {
        // The usual bytes: a plain character of a string, a blank between tokens.
        if (m_mode == Mode::kString ? byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'
                                    : m_mode == Mode::kBetween && (byte == ' ' || byte == '\n')) {
            Push(byte);
        } else if (m_mode != Mode::kOff) {
            TakeOther(byte);
        }
        ++m_taken;
    }
    // The end of the text, as the parser finds it; the same.
    void TakeEnd() {
        if (m_mode != Mode::kOff) {
            TakeOther(kEnd);
        }
    }

private:
    static constexpr int kEnd = -1;
    // What a cut quote keeps of the start and of the end of the text.
    static constexpr std::size_t kEdge = 32;
    // Significant digits kept of a number, more than a double's largest needs to be told exactly.
    static constexpr std::size_t kDigits = 400;

    enum class Mode : std::uint8_t {
        kOff,  // the JSON has ended, or the parser reports the fault itself
        kStart,
        kByteOrderMark,
        kBetween,  // between tokens
        kString,
        kEscape,
        kHex,
        kLowBackslash,  // after a high surrogate: `\`, then `u`, then a low one
        kLowU,
        kUtf8,
        kNumber,
        kLiteral,
    };
    // The states of nlohmann's number scanner.
    enum class Number : std::uint8_t {
        kMinus,
        kZero,
        kWhole,
        kPoint,
        kFraction,
        kExponent,
        kSign,
        kExponentDigits,
    };
    // What the parser expects next.
    enum class Expect : std::uint8_t { kValue, kKey, kColon, kAfterValue, kEndOfText };

    void TakeOther(int byte);
    void Between(int byte);
    void String(int byte);
    void Hex(int byte);
    void Utf8(int byte);
    void NumberByte(int byte);
    void Literal(int byte);

    // The text the parser keeps for its message: from the last string's or number's first byte.
    void Push(unsigned char byte) {
        if (m_pending < kEdge) {
            m_head[m_pending] = static_cast<char>(byte);
        }
        m_tail[m_pending % kEdge] = static_cast<char>(byte);
        ++m_pending;
    }
    void PushIfByte(int byte) {
        if (byte != kEnd) {
            Push(static_cast<unsigned char>(byte));
        }
    }
    void Restart(unsigned char byte) {
        m_pending = 0;
        Push(byte);
    }

    // Whether the parser takes here a token that starts with `open` ('-' for a number, 't' for
    // a literal).
    [[nodiscard]] bool Allowed(char open) const;
    void Open(bool array);
    void Close();
    void ValueDone();
    void TokenDone();
    void EndNumber();
    [[nodiscard]] bool Overflows() const;

    // The fault: reported here when the parser's quote would be long, else left to the parser.
    void LexicalFault(const char* what, bool atEnd);
    void SyntaxFault(const char* unexpected, bool atEnd, std::size_t offset);
    void Fault(std::string reason, bool atEnd, std::size_t offset);
    [[nodiscard]] std::string Quote() const;
    [[nodiscard]] std::string Context(bool lexical) const;

    std::size_t m_longToken;
    Mode m_mode = Mode::kStart;
    std::size_t m_taken = 0;    // bytes taken before the current one
    std::size_t m_pending = 0;  // bytes the parser keeps for its message
    std::array<char, kEdge> m_head{};
    std::array<char, kEdge> m_tail{};

    Expect m_expect = Expect::kValue;
    bool m_first = false;                // just after `[` or `{`: the closing one may come
    std::vector<bool> m_arrays;          // the open lists (true) and objects (false)
    const char* m_unexpected = nullptr;  // the token being read is not one the parser takes here

    // Within a string.
    std::uint16_t m_codepoint = 0;
    std::uint8_t m_hexDigits = 0;
    bool m_low = false;                      // the escape is the low half of a pair
    std::array<std::uint8_t, 6> m_ranges{};  // of the UTF-8 bytes to come, low and high
    std::uint8_t m_range = 0;
    std::uint8_t m_rangesEnd = 0;

    // Within a number or a literal.
    Number m_number = Number::kWhole;
    const char* m_literal = nullptr;
    std::size_t m_literalAt = 0;
    std::array<char, kDigits> m_digits{};
    std::size_t m_digitCount = 0;
    bool m_moreDigits = false;         // a nonzero digit beyond those kept
    std::int64_t m_wholeDigits = 0;    // significant digits before the point
    std::int64_t m_fractionZeros = 0;  // zeros after the point before the first significant digit
    std::int64_t m_exponent = 0;
    bool m_negativeExponent = false;
};

}  // namespace vornel::forms::detail

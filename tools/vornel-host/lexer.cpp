/*
 * Walks one script line with a single cursor: blanks before an item are skipped, the item is cut
 * out, and the cursor rests directly behind it. Words come back as the bytes of the line, while
 * quoted texts are decoded from UTF-8 and their escapes into Text. The first failure is kept in
 * m_error and makes later reads fail, so a caller can chain reads and look at the error once.
 * Because the cursor stops right behind an item, ExpectItemEnd has to run before anything that
 * skips blanks.
 */
#include "vornel-host/lexer.h"

#include "runtime/ascii.h"
#include "runtime/runtime.h"

namespace vornel::host {
namespace {

[[nodiscard]] bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// The first character that is neither blank nor a carriage return decides, so an indented "#"
// makes a comment and a line holding only "\r" counts as blank.
bool IsBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (!IsBlank(c) && c != '\r') {
            return c == '#';
        }
    }
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return ascii::EqualsIgnoringCase(a, b);
}

bool EqualsIgnoringCase(TextView a, std::string_view b) {
    // Compares UTF-16 units with bytes, which agree for ASCII only: "é" is one unit but two bytes,
    // so it already differs here.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A character beyond ASCII never equals a byte of the UTF-8 word.
        if (a[i] > 0x7F || ascii::ToLower(static_cast<char>(a[i])) != ascii::ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

void LineLexer::SkipBlanks() {
    while (m_position < m_line.size() && IsBlank(m_line[m_position])) {
        ++m_position;
    }
}

// Skips nothing, unlike AtEnd: behind the 12 of "12 34" this is true while AtEnd is false.
bool LineLexer::AtItemEnd() const {
    return m_position >= m_line.size() || IsBlank(m_line[m_position]);
}

// Moves the cursor over blanks although it only asks a question. Later reads skip blanks anyway,
// so they are not affected.
bool LineLexer::AtEnd() {
    SkipBlanks();
    return m_position >= m_line.size();
}

bool LineLexer::AtText() {
    SkipBlanks();
    return m_position < m_line.size() && m_line[m_position] == '"';
}

bool LineLexer::AtPrefix(std::string_view prefix) {
    SkipBlanks();
    // SkipBlanks never passes the end of the line, so the subtraction can't wrap.
    return m_line.size() - m_position >= prefix.size() &&
           EqualsIgnoringCase(m_line.substr(m_position, prefix.size()), prefix);
}

bool LineLexer::ConsumePrefix(std::string_view prefix) {
    if (m_error || !AtPrefix(prefix)) {
        return false;
    }
    // No word boundary is required: consuming "ab" from "abc" leaves the cursor on "c".
    m_position += prefix.size();
    return true;
}

std::nullopt_t LineLexer::Fail(std::string message) {
    if (!m_error) {
        m_error = std::move(message);
    }
    return std::nullopt;
}

std::optional<std::string> LineLexer::ReadWord(std::string_view what) {
    if (m_error) {
        return std::nullopt;
    }
    if (AtEnd()) {
        return Fail("expected " + std::string(what));
    }
    const std::size_t start = m_position;
    // Quotes have no meaning here, so "a b" in quotes would be cut at the blank; ReadName tests
    // for a text first.
    while (!AtItemEnd()) {
        ++m_position;
    }
    return std::string(m_line.substr(start, m_position - start));
}

std::optional<std::string> LineLexer::ReadUntil(std::string_view stops, std::string_view what) {
    if (m_error) {
        return std::nullopt;
    }
    SkipBlanks();
    const std::size_t start = m_position;
    // The stop character stays unread for Consume: with the stop "," the input "12,3" yields "12"
    // and leaves the cursor on the comma.
    while (!AtItemEnd() && stops.find(m_line[m_position]) == std::string_view::npos) {
        ++m_position;
    }
    if (m_position == start) {
        return Fail("expected " + std::string(what));
    }
    return std::string(m_line.substr(start, m_position - start));
}

bool LineLexer::Consume(char c) {
    if (m_error) {
        return false;
    }
    SkipBlanks();
    if (m_position < m_line.size() && m_line[m_position] == c) {
        ++m_position;
        return true;
    }
    // A mismatch is not recorded as an error, so the caller can try another character next.
    return false;
}

std::optional<Text> LineLexer::ReadText(std::string_view what, bool inLiteral) {
    if (m_error) {
        return std::nullopt;
    }
    if (!AtText()) {
        return Fail("expected " + std::string(what) + " in double quotes");
    }
    ++m_position;
    Text result;
    std::string pending;  // UTF-8 since the last escape
    // Bytes are decoded in whole runs, because a character outside ASCII spans several bytes and
    // can't be converted one byte at a time.
    auto flush = [&] {
        result += Utf8ToText(pending);
        pending.clear();
    };
    while (true) {
        if (m_position >= m_line.size()) {
            return Fail("unterminated text");
        }
        // Scanning by byte is enough: no byte of a multi-byte UTF-8 sequence equals a quote or a
        // backslash.
        const char c = m_line[m_position++];
        if (c == '"') {
            break;
        }
        if (c != '\\') {
            pending.push_back(c);
            continue;
        }
        if (m_position >= m_line.size()) {
            return Fail("unterminated text");
        }
        const char e = m_line[m_position++];
        switch (e) {
            case '"':
            case '\\':
                pending.push_back(e);
                continue;
            case 'n':
                pending.push_back('\n');
                continue;
            case 'r':
                pending.push_back('\r');
                continue;
            case 't':
                pending.push_back('\t');
                continue;
            case 'x': {
                // A missing digit and an invalid one both give -1. For \x41 the digits 4 and 1
                // make 65, the letter A.
                const int high =
                    m_position < m_line.size() ? ascii::HexDigitValue(m_line[m_position]) : -1;
                const int low = m_position + 1 < m_line.size()
                                    ? ascii::HexDigitValue(m_line[m_position + 1])
                                    : -1;
                if (high < 0 || low < 0) {
                    return Fail("\\x needs two hexadecimal digits");
                }
                m_position += 2;
                const std::optional<char16_t> ch = rt::CodeToChar(high * 16 + low);
                if (!ch) {
                    return Fail("no character has the code \\x" +
                                std::string(m_line.substr(m_position - 2, 2)));
                }
                // Pending bytes go first to keep the order: ab\x41c appends "ab", then A, and
                // leaves "c" pending.
                flush();
                result.push_back(*ch);
                continue;
            }
            case 'u': {
                // Four hexadecimal digits: the character with that code in U+0000 to U+FFFF,
                // as the host prints a control character without a Windows-1252 code.
                int code = 0;
                for (int k = 0; k < 4; ++k) {
                    const int digit = m_position + k < m_line.size()
                                          ? ascii::HexDigitValue(m_line[m_position + k])
                                          : -1;
                    if (digit < 0) {
                        return Fail("\\u needs four hexadecimal digits");
                    }
                    code = code * 16 + digit;
                }
                // Surrogate halves are not characters on their own. The cursor still stands on the
                // first digit here, so the message quotes all four.
                if (code >= 0xD800 && code <= 0xDFFF) {
                    return Fail("no character has the code \\u" +
                                std::string(m_line.substr(m_position, 4)));
                }
                m_position += 4;
                flush();
                result.push_back(static_cast<char16_t>(code));
                continue;
            }
            default:
                return Fail("unknown escape \\" + std::string(1, e));
        }
    }
    flush();
    // A text such as "a"b is rejected, except inside a literal, where a comma or bracket may
    // follow the closing quote.
    if (!inLiteral && !AtItemEnd()) {
        return Fail("expected a blank after the text");
    }
    return result;
}

std::optional<Text> LineLexer::ReadName(std::string_view what) {
    // Quoting is what allows blanks, escapes or an empty name; in a bare word a backslash stays a
    // backslash.
    if (AtText()) {
        return ReadText(what);
    }
    std::optional<std::string> word = ReadWord(what);
    if (!word) {
        return std::nullopt;
    }
    return Utf8ToText(*word);
}

bool LineLexer::FailUnexpectedWord() {
    // Scans ahead with its own index and leaves the cursor alone. After 12 was read from "12abc",
    // the message is "unexpected abc".
    std::size_t end = m_position;
    while (end < m_line.size() && !IsBlank(m_line[end])) {
        ++end;
    }
    Fail("unexpected " + std::string(m_line.substr(m_position, end - m_position)));
    return false;
}

bool LineLexer::ExpectItemEnd() {
    if (m_error) {
        return false;
    }
    return AtItemEnd() || FailUnexpectedWord();
}

bool LineLexer::ExpectEnd() {
    if (m_error) {
        return false;
    }
    return AtEnd() || FailUnexpectedWord();
}

}  // namespace vornel::host

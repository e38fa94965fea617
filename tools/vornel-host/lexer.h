// The host's line lexer: words, texts with escapes, names written bare or as texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text.h"

namespace vornel::host {

// Reads the items of one script line from left to right. Items are separated by blanks (space
// or tab). A text is written in double quotes with the escapes \" \\ \n \r \t and \xHH (the
// character with that Windows-1252 code); the line is UTF-8, so characters outside ASCII may be
// written as they are. A word is a run of characters other than blanks. Only a whole line can be
// a comment: a "#" after the first item is an ordinary character.
//
// A read that fails returns nullopt and records why; the first such message is the one the host
// prints as "! line N: MESSAGE", and later reads fail without replacing it.
class LineLexer {
public:
    explicit LineLexer(std::string_view line) : m_line(line) {}

    // True when only blanks remain.
    [[nodiscard]] bool AtEnd();
    // True when the next item starts with a double quote.
    [[nodiscard]] bool AtText();
    // True when the rest of the line, blanks skipped, starts with `prefix` (ASCII letters in any
    // case); consumes nothing.
    [[nodiscard]] bool AtPrefix(std::string_view prefix);
    // Consumes `prefix` when the rest of the line starts with it, as AtPrefix tests.
    [[nodiscard]] bool ConsumePrefix(std::string_view prefix);

    // The next word, as written (UTF-8). `what` names the expected item in the message.
    [[nodiscard]] std::optional<std::string> ReadWord(std::string_view what);
    // The next item, which must be a text. Inside a literal (`inLiteral`), the text may be
    // followed directly by punctuation; otherwise a blank or the end of the line must follow.
    [[nodiscard]] std::optional<Text> ReadText(std::string_view what, bool inLiteral = false);
    // A name: a word or a text.
    [[nodiscard]] std::optional<Text> ReadName(std::string_view what);
    // The rest of an item the caller parses itself (font and picture literals): skips blanks,
    // then consumes `c` when it is next.
    [[nodiscard]] bool Consume(char c);
    // A run of characters other than blanks and the given stop characters.
    [[nodiscard]] std::optional<std::string> ReadUntil(std::string_view stops,
                                                       std::string_view what);
    // Fails when anything but blanks remains.
    bool ExpectEnd();
    // Fails unless a blank or the end of the line follows the item just read.
    bool ExpectItemEnd();

    // Records a failure (when none is recorded yet) and returns nullopt for the caller's return.
    std::nullopt_t Fail(std::string message);
    [[nodiscard]] bool Failed() const { return m_error.has_value(); }
    [[nodiscard]] const std::optional<std::string>& GetError() const { return m_error; }

private:
    void SkipBlanks();
    // True when the item just read is followed by a blank or the end of the line.
    [[nodiscard]] bool AtItemEnd() const;
    // Fails with the word that stands where an item ended or the line should have; returns false.
    bool FailUnexpectedWord();

    std::string_view m_line;
    std::size_t m_position = 0;
    std::optional<std::string> m_error;
};

// True for a line the host skips: blank, or a comment whose first non-blank character is "#".
[[nodiscard]] bool IsBlankOrComment(std::string_view line);

// ASCII letters compared without regard to case.
[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b);
[[nodiscard]] bool EqualsIgnoringCase(TextView a, std::string_view b);

}  // namespace vornel::host

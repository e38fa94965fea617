// The keystroke filter's judgement: which code a typed key becomes, or why it is refused. Pure;
// the control raises the refusal (ValidateError) in one place.
#pragma once

#include <cstdint>

#include "control/input_kind.h"
#include "control/key_delivery.h"
#include "platform/text_editor.h"
#include "runtime/text.h"

namespace vornel::keystroke {

// The control's refusal messages, exactly as the host receives them in ValidateError.
inline constexpr TextView kInvalidChar = u"Invalid Char";
inline constexpr TextView kUnauthorizedChar = u"UnAuthorized Char";
inline constexpr TextView kUnauthorizedInNumbers = u"UnAuthorized Char in numbers";
inline constexpr TextView kSignNotFirst = u"Sign must be the first char in numbers";
inline constexpr TextView kPointNotAlone = u"D\u00e9cimal point must be alone in numbers";
inline constexpr TextView kUnauthorizedInDates = u"UnAuthorized Char in dates";

// What the filter sees of the control when it judges a key.
struct KeyContext {
    KeyRule rule = KeyRule::kAny;
    TextView authorizedChars;      // Alpha: empty accepts every printable character
    std::int32_t numberCaret = 0;  // Numeric, Currency: the selection start of Text2
    TextView numberText;           // Numeric, Currency: the text of Text2
};

struct KeyJudgement {
    std::int16_t key = 0;  // the code the editor receives; 0 when refused
    TextView refusal;      // one of the messages above, empty when accepted

    friend bool operator==(const KeyJudgement&, const KeyJudgement&) = default;
};

// Judges `key` (a Windows-1252 code; codes without a character, below 0 or above 255, are
// refused by every rule but kAny with the rule's first message). A comma becomes a point in
// numbers; kAny accepts every code unchanged.
[[nodiscard]] KeyJudgement JudgeKey(std::int16_t key, const KeyContext& context);

// A paste judged as typing: what goes in, or why nothing does.
struct PasteJudgement {
    Text accepted;     // the pasted text as typing would have put it in
    TextView refusal;  // the message of the first refused character; empty when all pass
};

// Judges `pasted` as if its characters were typed one after another into an editor holding
// `text`, from its selection (the first character replacing it): each as JudgeKey, or
// JudgeCharacter for one without an 8-bit code, would judge it with the caret where it goes, so
// a comma becomes a point in numbers. A line feed goes in as a typed one does: kept in a
// multi-line editor, dropped in a single-line one. Pastes are judged in Numeric, Date and
// Currency entry and in Alpha entry while AuthorizedChars is not empty; any other paste is
// accepted as it is.
[[nodiscard]] PasteJudgement JudgePaste(TextView pasted, const KeyContext& context, TextView text,
                                        Selection selection, bool multiLine);

// The code a typed character without a Windows-1252 code travels as to the host ("?").
inline constexpr std::int16_t kNoCodeKey = kNoCodeKeyAscii;

// Judges a typed character that has no Windows-1252 code (one character, one or two UTF-16
// units), which travels as kNoCodeKey: Alpha accepts it when it is printable (no control
// character, no lone surrogate) and, with AuthorizedChars, when it occurs there; numbers and
// dates refuse it with their first message; kAny accepts it. An accepted character keeps the
// code kNoCodeKey.
[[nodiscard]] KeyJudgement JudgeCharacter(TextView character, const KeyContext& context);

}  // namespace vornel::keystroke

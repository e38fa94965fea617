// The keystroke filter: the judgement of a typed key, ControlChar, and the editors' key handling.
#include "control/keystroke_filter.h"

#include <algorithm>
#include <optional>

#include "control/ostrel.h"
#include "platform/text_editing.h"
#include "runtime/like_pattern.h"
#include "runtime/runtime.h"

namespace vornel {
namespace keystroke {
namespace {

constexpr std::int16_t kComma = 44;
constexpr std::int16_t kPoint = 46;
constexpr std::int16_t kFirstPrintable = 32;
constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kLineFeed = 10;

constexpr KeyJudgement Accept(std::int16_t key) {
    return KeyJudgement{key, {}};
}
constexpr KeyJudgement Refuse(TextView message) {
    return KeyJudgement{0, message};
}

// The classes keys are judged by, read once here rather than at every key.
constexpr rt::LikeCharPattern kNumberKeys(u"[-+.0-9]");
constexpr rt::LikeCharPattern kSignKeys(u"[+-]");
constexpr rt::LikeCharPattern kDateKeys(u"[/0-9]");

// True when the key has a character and that character is in the one-character class.
bool KeyMatches(std::int16_t key, const rt::LikeCharPattern& pattern) {
    const std::optional<char16_t> c = rt::CodeToChar(key);
    return c && pattern.Matches(*c);
}

KeyJudgement JudgeAlphaKey(std::int16_t key, TextView authorizedChars) {
    // Signed comparison: negative codes are control characters too.
    if (key < kFirstPrintable) {
        return Refuse(kInvalidChar);
    }
    const std::optional<char16_t> c = rt::CodeToChar(key);
    if (!c) {
        return Refuse(kInvalidChar);  // above 255: no character in the 8-bit set
    }
    if (!authorizedChars.empty() && authorizedChars.find(*c) == TextView::npos) {
        return Refuse(kUnauthorizedChar);
    }
    return Accept(key);
}

KeyJudgement JudgeNumberKey(std::int16_t key, std::int32_t caret, bool textHasPoint) {
    if (key == kComma) {
        key = kPoint;
    }
    if (!KeyMatches(key, kNumberKeys)) {
        return Refuse(kUnauthorizedInNumbers);
    }
    if (KeyMatches(key, kSignKeys)) {
        // Whether the text already holds a sign is not looked at.
        return caret == 0 ? Accept(key) : Refuse(kSignNotFirst);
    }
    if (key == kPoint) {
        // The selection length plays no part: a point typed over a selection holding the only
        // point is refused too when the caret is not at 0.
        if (caret != 0 && textHasPoint) {
            return Refuse(kPointNotAlone);
        }
        return Accept(key);
    }
    return Accept(key);
}

KeyJudgement JudgeDateKey(std::int16_t key) {
    // Typed dates take digits and "/" only; "." and "-" are accepted only in a set value.
    return KeyMatches(key, kDateKeys) ? Accept(key) : Refuse(kUnauthorizedInDates);
}

[[nodiscard]] bool HasPoint(TextView text) {
    return text.find(u'.') != TextView::npos;
}

[[nodiscard]] bool IsPasteJudged(const KeyContext& context) {
    switch (context.rule) {
        case KeyRule::kNumber:
        case KeyRule::kDate:
            return true;
        case KeyRule::kAlpha:
            return !context.authorizedChars.empty();
        case KeyRule::kAny:
            break;
    }
    return false;
}

// A character without an 8-bit code that can be shown: not a C1 control (U+0080 to U+009F),
// not half of a surrogate pair.
[[nodiscard]] bool IsPrintableWithoutCode(TextView character) {
    if (!editing::IsWholeCharacter(character)) {
        return false;
    }
    const char16_t c = character.front();
    const bool c1Control = c >= 0x80 && c <= 0x9F;
    return c >= kFirstPrintable && !c1Control;
}

}  // namespace

KeyJudgement JudgeCharacter(TextView character, const KeyContext& context) {
    switch (context.rule) {
        case KeyRule::kAlpha:
            if (!IsPrintableWithoutCode(character)) {
                return Refuse(kInvalidChar);
            }
            if (!context.authorizedChars.empty() &&
                context.authorizedChars.find(character) == TextView::npos) {
                return Refuse(kUnauthorizedChar);
            }
            return Accept(kNoCodeKey);
        case KeyRule::kNumber:
            return Refuse(kUnauthorizedInNumbers);
        case KeyRule::kDate:
            return Refuse(kUnauthorizedInDates);
        case KeyRule::kAny:
            break;
    }
    return Accept(kNoCodeKey);
}

PasteJudgement JudgePaste(TextView pasted, const KeyContext& context, TextView text,
                          Selection selection, bool multiLine) {
    PasteJudgement judgement;
    if (!IsPasteJudged(context)) {
        judgement.accepted = Text(pasted);
        return judgement;
    }
    const auto start = static_cast<std::size_t>(
        std::clamp<std::int32_t>(selection.start, 0, static_cast<std::int32_t>(text.size())));
    const auto end = std::min(
        text.size(), start + static_cast<std::size_t>(std::max(selection.length, std::int32_t{0})));
    // What the number rules read of the text as it grows: the caret and whether a point is in.
    bool hasPoint = HasPoint(text.substr(0, start)) || HasPoint(text.substr(end));
    KeyContext typing = context;
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const std::size_t length = StartsSurrogatePair(pasted, i) ? 2 : 1;
        const TextView character = pasted.substr(i, length);
        i += length - 1;
        if (character.front() == u'\n') {
            if (multiLine) {
                judgement.accepted += u'\n';  // a line feed passes no filter
            }
            continue;  // a single-line editor drops it before the filter
        }
        typing.numberCaret = static_cast<std::int32_t>(start + judgement.accepted.size());
        typing.numberText = hasPoint ? u"." : u"";
        const std::optional<std::uint8_t> code =
            length == 1 ? rt::CharToCode(character.front()) : std::nullopt;
        const KeyJudgement key = code ? JudgeKey(static_cast<std::int16_t>(*code), typing)
                                      : JudgeCharacter(character, typing);
        if (!key.refusal.empty()) {
            return PasteJudgement{{}, key.refusal};
        }
        if (code) {
            const char16_t accepted = *rt::CodeToChar(key.key);
            hasPoint = hasPoint || accepted == u'.';
            judgement.accepted += accepted;
        } else {
            judgement.accepted += character;
        }
    }
    return judgement;
}

KeyJudgement JudgeKey(std::int16_t key, const KeyContext& context) {
    switch (context.rule) {
        case KeyRule::kAlpha:
            return JudgeAlphaKey(key, context.authorizedChars);
        case KeyRule::kNumber:
            return JudgeNumberKey(key, context.numberCaret, HasPoint(context.numberText));
        case KeyRule::kDate:
            return JudgeDateKey(key);
        case KeyRule::kAny:
            break;
    }
    return Accept(key);
}

}  // namespace keystroke

keystroke::KeyContext Ostrel::GetKeyContext() const {
    keystroke::KeyContext context{
        .rule = m_state.Behaviour().keys,
        .authorizedChars = m_state.AuthorizedChars,
        .numberCaret = 0,
        .numberText = {},
    };
    // Only the number rules read the numeric editor.
    if (context.rule == KeyRule::kNumber) {
        const TextEditor& numberEditor = Text2();
        context.numberCaret = numberEditor.GetSelection().start;
        context.numberText = numberEditor.GetText();
    }
    return context;
}

std::int16_t Ostrel::ControlChar(std::int16_t Key) {
    return JudgeTypedKey(Key, {});
}

std::int16_t Ostrel::JudgeTypedKey(std::int16_t key, TextView typed) {
    const keystroke::KeyContext context = GetKeyContext();
    const keystroke::KeyJudgement judgement = typed.empty()
                                                  ? keystroke::JudgeKey(key, context)
                                                  : keystroke::JudgeCharacter(typed, context);
    if (!judgement.refusal.empty()) {
        RaiseValidateError(judgement.refusal);
    }
    return judgement.key;
}

void Ostrel::HandleEditorKeyPress(EditorId id, std::int16_t& keyAscii, TextView typed) {
    const Locale locale = m_container.GetLocale();
    // Backspace and line feed are neither filtered nor followed by the direct change handling.
    if (keyAscii == keystroke::kBackspace || keyAscii == keystroke::kLineFeed) {
        Variant arg{keyAscii};
        Raise(EventId::KeyPress, std::span<Variant>(&arg, 1));
        keyAscii = ReadBackInteger(arg, locale);
        return;
    }
    // A character without an 8-bit code is judged as itself, not as the "?" it travels as.
    keyAscii = JudgeTypedKey(keyAscii, keyAscii == keystroke::kNoCodeKey ? typed : TextView());
    if (keyAscii == 0) {
        return;
    }
    Variant arg{keyAscii};
    Raise(EventId::KeyPress, std::span<Variant>(&arg, 1));
    keyAscii = ReadBackInteger(arg, locale);
    // Runs whatever the host left in KeyAscii, on the text before the editor inserts the key;
    // the editor's own change notification follows the insertion.
    HandleChange(id);
}

}  // namespace vornel

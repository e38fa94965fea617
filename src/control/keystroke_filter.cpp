// The keystroke filter: the judgement of a typed key and ControlChar.
#include "control/keystroke_filter.h"

#include <algorithm>
#include <optional>

#include "control/ostrel.h"
#include "platform/key_codes.h"
#include "platform/text_editing.h"
#include "runtime/ascii.h"
#include "runtime/like_pattern.h"
#include "runtime/runtime.h"

namespace vornel {
namespace keystroke {
namespace {

constexpr std::int16_t kComma = 44;
constexpr std::int16_t kPoint = 46;
constexpr std::int16_t kFirstPrintable = 32;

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

[[nodiscard]] bool HasPoint(TextView text) {
    return text.find(u'.') != TextView::npos;
}

KeyJudgement JudgeNumberKey(std::int16_t key, std::int32_t caret, TextView text) {
    if (key == kComma) {
        key = kPoint;
    }
    // A digit, what is typed most, is in the class and neither a sign nor the point.
    if (ascii::IsDigit(key)) {
        return Accept(key);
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
        if (caret != 0 && HasPoint(text)) {
            return Refuse(kPointNotAlone);
        }
        return Accept(key);
    }
    return Accept(key);
}

KeyJudgement JudgeDateKey(std::int16_t key) {
    // Typed dates take digits and "/" only; "." and "-" are accepted only in a set value.
    if (ascii::IsDigit(key)) {
        return Accept(key);
    }
    return KeyMatches(key, kDateKeys) ? Accept(key) : Refuse(kUnauthorizedInDates);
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

// JudgeKey, inlined where the control judges each typed or pasted key: a call costs a typed
// key in every kind of entry a few instructions more (the keystroke rows).
[[gnu::always_inline]] inline KeyJudgement JudgeKeyInline(std::int16_t key,
                                                          const KeyContext& context) {
    switch (context.rule) {
        case KeyRule::kAlpha:
            return JudgeAlphaKey(key, context.authorizedChars);
        case KeyRule::kNumber:
            return JudgeNumberKey(key, context.numberCaret, context.numberText);
        case KeyRule::kDate:
            return JudgeDateKey(key);
        case KeyRule::kAny:
            break;
    }
    return Accept(key);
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
    // A digit passes the number and date rules as itself, wherever it goes.
    const bool digitsPass = context.rule == KeyRule::kNumber || context.rule == KeyRule::kDate;
    judgement.accepted.reserve(pasted.size());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const char16_t c = pasted[i];
        if (digitsPass && ascii::IsDigit(c)) {
            judgement.accepted += c;
            continue;
        }
        if (c == u'\n') {
            if (multiLine) {
                judgement.accepted += u'\n';  // a line feed passes no filter
            }
            continue;  // a single-line editor drops it before the filter
        }
        typing.numberCaret = static_cast<std::int32_t>(start + judgement.accepted.size());
        typing.numberText = hasPoint ? u"." : u"";
        // ASCII, what is pasted most, is its own code.
        const std::optional<std::uint8_t> code =
            c < 0x80 ? static_cast<std::uint8_t>(c) : rt::CharToCode(c);
        if (!code) {
            const std::size_t length = StartsSurrogatePair(pasted, i) ? 2 : 1;
            const TextView character = pasted.substr(i, length);
            i += length - 1;
            const KeyJudgement key = JudgeCharacter(character, typing);
            if (!key.refusal.empty()) {
                return PasteJudgement{{}, key.refusal};
            }
            judgement.accepted += character;
            continue;
        }
        const KeyJudgement key = JudgeKeyInline(static_cast<std::int16_t>(*code), typing);
        if (!key.refusal.empty()) {
            return PasteJudgement{{}, key.refusal};
        }
        const char16_t accepted = key.key == *code ? c : *rt::CodeToChar(key.key);
        hasPoint = hasPoint || accepted == u'.';
        judgement.accepted += accepted;
    }
    return judgement;
}

KeyJudgement JudgeKey(std::int16_t key, const KeyContext& context) {
    return JudgeKeyInline(key, context);
}

}  // namespace keystroke

namespace {

// What the filter sees of the control; only the number rules read the numeric editor.
[[nodiscard]] keystroke::KeyContext KeyContextOf(const StateRecord& state,
                                                 const TextEditor& text2) {
    keystroke::KeyContext context{
        .rule = state.Behaviour().keys,
        .authorizedChars = state.AuthorizedChars,
        .numberCaret = 0,
        .numberText = {},
    };
    if (context.rule == KeyRule::kNumber) {
        context.numberCaret = text2.GetSelection().start;
        context.numberText = text2.GetText();
    }
    return context;
}

}  // namespace

keystroke::KeyContext Ostrel::GetKeyContext() const {
    return KeyContextOf(m_state, Text2());
}

std::int16_t Ostrel::ControlChar(std::int16_t Key) {
    return JudgeTypedKey(Key, {});
}

std::int16_t Ostrel::JudgeTypedKey(std::int16_t key, TextView typed) {
    const KeyRule rule = m_state.Behaviour().keys;
    // A coded key in Alpha, the kind typed most, reads nothing but AuthorizedChars: it is judged
    // by the same rule without the rest of the context (JudgeKeyInline's kAlpha case), which
    // saves an Alpha key about 12 instructions.
    const keystroke::KeyJudgement judgement =
        !typed.empty()            ? keystroke::JudgeCharacter(typed, KeyContextOf(m_state, Text2()))
        : rule == KeyRule::kAlpha ? keystroke::JudgeAlphaKey(key, m_state.AuthorizedChars)
                                  : keystroke::JudgeKeyInline(key, KeyContextOf(m_state, Text2()));
    if (!judgement.refusal.empty()) {
        RaiseValidateError(judgement.refusal);
    }
    return judgement.key;
}

}  // namespace vornel

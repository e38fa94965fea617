// The control's published properties and methods as data: one row per member, in the published
// order, with everything the layers above read of it (dispatch, change notifications, the
// property bag, the type description, the Qt properties, the property page and the scripting
// host). The rows are the only place where a member's name is written.
//
// Using the table:
//
//     for (const MemberRow& row : Members()) { ... }      // every member, in published order
//     const MemberRow& text = GetMember(MemberId::Text);   // one member, by its identifier
//     const MemberRow* row = FindMember(u"inputtype");     // by name, ASCII case ignored
//     const MemberRow* byId = FindMember(std::int32_t{0}); // by DISPID (0 is Text)
//     for (const MemberRow* row : PersistedMembers()) { ... }  // the bag keys, in bag order
//
// GetMember is an index into the table and costs nothing; FindMember walks the rows and is for
// callers that start from a name or a DISPID (dispatch, scripts), never for the keystroke path.
// A row's `get`, `put` and `call` take and return Variants of the automation boundary: `put`
// and `call` coerce their arguments to the parameter's type in the caller's locale (13, 6, 94
// as the runtime raises them); library/dispatch.h checks the access and the argument count
// before calling them.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/core_export.h"
#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class Ostrel;
class TextEditor;
struct StateRecord;

// Every published member, in published order; a member's value is its row's index.
enum class MemberId : std::uint8_t {
    BackColor,
    ForeColor,
    Enabled,
    Font,
    Refresh,
    WhatsThisHelpID,
    ToolTipText,
    FormatedText,
    SelText,
    SelStart,
    SelLength,
    RightToLeft,
    PasswordChar,
    MousePointer,
    MouseIcon,
    MaxLength,
    Locked,
    InputType,
    Signed,
    Integers,
    Decimals,
    AuthorizedChars,
    ControlChar,
    ShowAboutBox,
    OutputFormat,
    Text,
    Multiligne,
    MoneyRef,
    MoneyTarget,
    ConvValue,
};
// How many members (properties and methods) the control publishes.
inline constexpr std::size_t kMemberCount = 30;

// How a member is used; a member allows a set of these.
enum class Access : std::uint8_t { kGet = 1, kLet = 2, kSet = 4, kCall = 8 };

// The set of two Access values.
[[nodiscard]] constexpr std::uint8_t operator|(Access a, Access b) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// The published types. The enumerations Money and SignedConstants travel as 32-bit values.
enum class PublishedType : std::uint8_t {
    kNone,             // no value: a method without result, or no parameter
    kInteger,          // 16-bit signed
    kLong,             // 32-bit signed
    kSingle,           // 32-bit float
    kBoolean,          // 16-bit, True = -1, False = 0
    kString,           // text
    kVariant,          // a tagged value of any of these
    kOleColor,         // 32-bit colour; system colours have the high bit set
    kFont,             // the standard font object
    kPicture,          // the standard picture object
    kDataObject,       // the container's drag-and-drop data object
    kMoney,            // enumeration Money (currency index)
    kSignedConstants,  // enumeration SignedConstants (ebYes -1, ebNo 0)
};

// Flags of a member in the published description; a member carries a set of these.
enum class MemberFlag : std::uint8_t {
    kHidden = 1,         // not shown by property and object browsers; callable like the others
    kDefaultMember = 2,  // the object's default value (DISPID 0)
    kBindable = 4,
    kDefaultBind = 8,
    kUiDefault = 16,  // the user-interface default
};

// The set of two flags.
[[nodiscard]] constexpr std::uint8_t operator|(MemberFlag a, MemberFlag b) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// The page a property browser opens from a property's entry.
enum class PropertyPage : std::uint8_t {
    kNone,
    kText,             // the control's own property page
    kStandardColor,    // the container's colour page
    kStandardFont,     // the container's font page
    kStandardPicture,  // the container's picture page
};

// A value written down in a table column. Literal data, so that the tables are constant; the
// kinds that depend on the container say where the value comes from instead.
struct DefaultValue {
    // Where the value comes from.
    enum class Kind : std::uint8_t {
        kNone,          // the column does not apply to the row
        kValue,         // `type` with `number` (numbers, Booleans, Currency units) or `text`
        kAmbientFont,   // the container's ambient font
        kInstanceName,  // the container's name of the instance, blanks around it removed
    };
    Kind kind = Kind::kNone;                 // where the value comes from
    VariantType type = VariantType::kEmpty;  // a kValue's type
    std::int32_t number = 0;                 // a kValue's number
    TextView text = {};                      // a kValue's text

    // The value of a kValue column (Boolean: `number` != 0; Currency: `number` whole units;
    // Object: Nothing); Empty for the other kinds.
    [[nodiscard]] Variant ToVariant() const;
};

// A parameter of a member or an event.
struct Parameter {
    TextView name = {};                         // empty: there is none
    PublishedType type = PublishedType::kNone;  // its published type
    bool byReference = false;                   // passed in and out
};

// The steps of ReadProperties that read keys, in the order it runs them. A step restores either
// editor settings (each of its keys for the first editor, then each for the next, ...) or other
// values (each of its keys in bag order), never both.
enum class RestoreStep : std::uint8_t {
    kNone,
    kEditorLook,      // colours and Enabled
    kFont,            // through the Font property, which reports "Font" changed
    kHelp,            // WhatsThisHelpID
    kText,            // RawText, before the selections are emptied
    kEditorBehavior,  // RightToLeft, PasswordChar, MaxLength and Locked
    kKind,            // the kind of entry and EditorIndex, before the shown editor is chosen
    kToolTip,         // once the shown editor and the kind are known
    kEntry,           // the rules of entry, before the display text is formed
    kCurrency,        // the currencies, before the rates are loaded
};

// The editors a stored editor setting goes back into.
enum class RestoredEditors : std::uint8_t {
    kAll,
    kText1,         // Text2 keeps its own (no length limit)
    kHostToolTips,  // Text2 too, unless its tooltip shows the conversion
};

// Where a property is kept in the container's property bag, and how its value goes there and
// comes back.
struct PersistedKey {
    TextView key = {};                             // empty: not persisted
    std::uint8_t order = 0;                        // position among the keys written, from 1
    PublishedType written = PublishedType::kNone;  // the type of the value written
    DefaultValue onWrite = {};                     // not stored when the value equals it
    DefaultValue onRead = {};                      // given back for an absent key
    RestoreStep step = RestoreStep::kNone;         // when ReadProperties restores it
    // The value written, converted to `written` before it goes to the bag. Editor settings are
    // saved as Text1(0) holds them, whichever editor is in use.
    Variant (*save)(const StateRecord& state, const TextEditor& text10) = nullptr;
    // The stored value goes into each of `editors`, or into the state record; with neither, it
    // is assigned through the property (`MemberRow::put`). Conversions raise 13 and 6.
    void (*toEditor)(TextEditor& editor, const Variant& value, const Locale& locale) = nullptr;
    RestoredEditors editors = RestoredEditors::kAll;  // the editors toEditor writes
    // The stored value into the state record, for a key that is not an editor setting.
    void (*toState)(StateRecord& state, const Variant& value, const Locale& locale) = nullptr;
};

// One published member, a property or a method: what the type description, the dispatch
// interface, the property bag and the scripting host know of it.
struct MemberRow {
    MemberId id = MemberId::BackColor;  // the member itself
    TextView name = {};                 // the published spelling
    std::int32_t dispId = 0;            // the published identifier
    std::uint8_t access = 0;            // the Access values allowed
    // The property's type, or the method's result (kNone for none).
    PublishedType type = PublishedType::kNone;
    std::uint8_t flags = 0;  // MemberFlag values
    // The single argument of the property's assignment, or the method's argument; unnamed in
    // the published description itself.
    Parameter value = {};
    std::uint8_t arity = 0;  // arguments of a method; 1 for a let or set, 0 for a read-only one
    PropertyPage page = PropertyPage::kNone;  // the page its browser entry opens
    TextView category = {};                   // property-browser category; empty for none
    TextView helpString = {};                 // the published description; empty for none
    // What a new instance reads (InitProperties); the delegated properties start with what a
    // new editor holds, which is this value.
    DefaultValue newInstance = {};
    PersistedKey persisted = {};  // how it is saved and restored

    // Property read, write and method call; null where the access is not allowed.
    Variant (*get)(Ostrel&) = nullptr;
    void (*put)(Ostrel&, const Variant& value, const Locale& locale) = nullptr;
    Variant (*call)(Ostrel&, std::span<const Variant> args, const Locale& locale) = nullptr;

    // Whether it allows `a`, carries flag `f`, or is a method.
    [[nodiscard]] bool Allows(Access a) const {
        return (access & static_cast<std::uint8_t>(a)) != 0;
    }
    [[nodiscard]] bool Has(MemberFlag f) const {
        return (flags & static_cast<std::uint8_t>(f)) != 0;
    }
    [[nodiscard]] bool IsMethod() const { return Allows(Access::kCall); }
};

// Every member, in published order (the order of the dual interface).
[[nodiscard]] VORNEL_CORE_EXPORT std::span<const MemberRow> Members();
[[nodiscard]] VORNEL_CORE_EXPORT const MemberRow& GetMember(MemberId id);
// By name, ASCII letters without regard to case and every other character exactly (as the
// automation runtime compares names), or by DISPID; null when there is none.
[[nodiscard]] VORNEL_CORE_EXPORT const MemberRow* FindMember(TextView name);
[[nodiscard]] VORNEL_CORE_EXPORT const MemberRow* FindMember(std::int32_t dispId);
// The persisted properties, in the order their keys are written.
[[nodiscard]] VORNEL_CORE_EXPORT std::span<const MemberRow* const> PersistedMembers();

// Names are compared as the automation runtime compares them (see FindMember).
[[nodiscard]] bool IsSameName(TextView a, TextView b);

}  // namespace vornel

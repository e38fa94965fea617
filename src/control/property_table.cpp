// The rows of the published properties and methods. Each row's access and invokers are built
// from the control's C++ accessors by the adapters below, which convert between the C++ types
// and the Variants of the automation boundary.
#include "control/property_table.h"

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "control/ostrel.h"
#include "currency/currency_table.h"
#include "format/devav_modules.h"
#include "runtime/ascii.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// ---- How a C++ value crosses the boundary ------------------------------------------------------
// ToVariant gives the published type of a read; FromVariant coerces an argument to the
// parameter's type in the caller's locale (the coercions raise 13, 6 and 94). kPut is the access
// that assigns the property: by value, or by reference for objects.

template <class T>
struct Boundary;

// The primary template is declared without a definition, so an accessor whose value type has no
// specialisation here stops the build instead of being converted by some default rule. A new C++
// type in a published signature needs its own specialisation.
template <>
struct Boundary<std::int16_t> {  // Integer
    // Combined with Access::kGet by kReadWrite, so the conversion chosen for a property also
    // decides whether it is assigned with let or set.
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(std::int16_t value) { return Variant(value); }
    // The caller's locale is handed to the coercion because an argument may arrive as another type
    // than the parameter's, for instance as a string holding a number.
    static std::int16_t FromVariant(const Variant& v, const Locale& l) { return v.ToInteger(l); }
};

template <>
struct Boundary<std::int32_t> {  // Long, OLE_COLOR and the enumeration Money
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(std::int32_t value) { return Variant(value); }
    static std::int32_t FromVariant(const Variant& v, const Locale& l) { return v.ToLong(l); }
};

template <>
struct Boundary<bool> {  // Boolean: -1/0 outside, bool inside
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(bool value) { return Variant(value); }
    static bool FromVariant(const Variant& v, const Locale& l) { return v.ToBoolean(l); }
};

template <>
struct Boundary<Text> {  // String
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(Text value) { return Variant(std::move(value)); }
    static Text FromVariant(const Variant& v, const Locale& l) { return v.ToText(l); }
};

// Lets a parameter declared as a view share the String conversions. FromVariant still returns a
// Text, a temporary that lives until the accessor or method returns, so a callee that keeps the
// characters has to copy them.
template <>
struct Boundary<TextView> : Boundary<Text> {};

template <>
struct Boundary<Variant> {  // Variant: passed on as it is
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(Variant value) { return value; }
    // Returns a reference to the caller's argument, without a copy or a coercion, so the locale is
    // unused. The reference is good for as long as that argument exists.
    static const Variant& FromVariant(const Variant& v, const Locale&) { return v; }
};

// Font and Picture: assigned by reference. Nothing (a null reference) is accepted; an object of
// another kind is a Type mismatch (13).
template <class T>
struct ObjectBoundary {
    static constexpr Access kPut = Access::kSet;
    // The typed pointer is widened to the common object reference. A null pointer stays null,
    // which the automation side reads as Nothing.
    static Variant ToVariant(std::shared_ptr<T> value) { return Variant(ObjectRef(value)); }
    static std::shared_ptr<T> FromVariant(const Variant& v, const Locale&) {
        ObjectRef object = v.ToObject();
        auto typed = std::dynamic_pointer_cast<T>(object);
        // The cast gives null both for a null reference and for an object of another kind. Testing
        // the original reference as well tells the two apart: null passes through, and a live
        // object that did not cast raises.
        if (object && !typed) {
            Raise(ErrorCode::kTypeMismatch);
        }
        return typed;
    }
};

template <>
struct Boundary<std::shared_ptr<Font>> : ObjectBoundary<Font> {};
template <>
struct Boundary<std::shared_ptr<Picture>> : ObjectBoundary<Picture> {};

// Signed is typed by the enumeration SignedConstants (ebYes -1, ebNo 0), which travels as a
// 32-bit value: it reads as a Long and an assignment takes any non-zero Long as True.
struct SignedEnumBoundary {
    // This struct is not a Boundary specialisation because the accessors use plain bool, which
    // Boundary<bool> would publish as a Boolean. The Signed row names it explicitly as the third
    // argument of kReadWrite.
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(bool value) { return Variant(std::int32_t{value ? -1 : 0}); }
    // Assigning 2 stores true, and the next read gives -1, so the number assigned is not
    // necessarily the one read back.
    static bool FromVariant(const Variant& v, const Locale& l) { return v.ToLong(l) != 0; }
};

// ---- Member pointers ------------------------------------------------------------------------

template <class M>
struct GetterOf;
// Constness is part of a member pointer's type, so const and non-const getters need a
// specialisation each. Removing const and the reference makes a getter that returns a const Text&
// select the same Boundary as one that returns Text.
template <class R>
struct GetterOf<R (Ostrel::*)() const> {
    using Value = std::remove_cvref_t<R>;
};
template <class R>
struct GetterOf<R (Ostrel::*)()> {
    using Value = std::remove_cvref_t<R>;
};

// Supplies the default conversion of kReadWrite and kReadOnly, so a row normally names its
// accessors and nothing else.
template <auto Get>
using GetterValue = typename GetterOf<decltype(Get)>::Value;

// The accessor is a template argument, not a stored value, so each instantiation is an ordinary
// function whose address fits the row's get column.
template <auto Get, class B>
Variant Read(Ostrel& control) {
    return B::ToVariant((control.*Get)());
}

// The argument is converted before the setter is entered. When the coercion raises, the setter has
// not run and the control is unchanged by it.
template <auto Set, class B>
void Write(Ostrel& control, const Variant& value, const Locale& locale) {
    (control.*Set)(B::FromVariant(value, locale));
}

// Takes a published method's signature apart. The one specialisation matches non-const member
// functions, so a const method would need a second one, as GetterOf has for getters.
template <class M>
struct MethodOf;
template <class R, class... Args>
struct MethodOf<R (Ostrel::*)(Args...)> {
    // Goes into the row's arity column through kMethod, so the published argument count follows
    // the C++ signature and cannot drift from it.
    static constexpr std::size_t kArity = sizeof...(Args);

    // The index pack pairs each parameter type with the argument at the same position: with two
    // parameters, Args[0] is converted from args[0] and Args[1] from args[1]. The span is indexed
    // without a bounds check, so the caller must pass at least kArity arguments. C++ leaves the
    // order of the conversions open, so with several unconvertible arguments it is not fixed which
    // error is raised.
    template <auto Call, std::size_t... I>
    static Variant Run(Ostrel& control, std::span<const Variant> args, const Locale& locale,
                       std::index_sequence<I...>) {
        // A void call cannot be handed to ToVariant, so the two cases are separated at compile
        // time and the branch that does not apply is never instantiated.
        if constexpr (std::is_void_v<R>) {
            (control.*Call)(Boundary<std::remove_cvref_t<Args>>::FromVariant(args[I], locale)...);
            // A method without a result still answers with a Variant, an empty one, so that every
            // call column has the same signature.
            return Variant();
        } else {
            return Boundary<std::remove_cvref_t<R>>::ToVariant((control.*Call)(
                Boundary<std::remove_cvref_t<Args>>::FromVariant(args[I], locale)...));
        }
    }
};

template <auto Call>
Variant RunMethod(Ostrel& control, std::span<const Variant> args, const Locale& locale) {
    using Traits = MethodOf<decltype(Call)>;
    // Builds the indices 0 to kArity - 1 that Run expands. For a method without parameters the
    // pack is empty and args is not read.
    return Traits::template Run<Call>(control, args, locale,
                                      std::make_index_sequence<Traits::kArity>{});
}

// ---- Row builders ---------------------------------------------------------------------------
// A row is written with its descriptive columns; Bind adds how it is used.

struct Use {
    // A combination of Access bits, held as a plain byte because a property may be both readable
    // and assignable.
    std::uint8_t access;
    // The number of arguments the use takes: 1 for an assignable property, which is the new value,
    // 0 for a read-only one, and the parameter count for a method.
    std::uint8_t arity;
    // Of the three function pointers, those a row does not support are null: properties have no
    // call, methods have neither get nor put, and read-only properties have no put. Check the
    // access bits or the pointer before calling through one.
    Variant (*get)(Ostrel&);
    void (*put)(Ostrel&, const Variant&, const Locale&);
    Variant (*call)(Ostrel&, std::span<const Variant>, const Locale&);
};

// A readable and assignable property; objects are assigned with set, other values with let.
template <auto Get, auto Set, class B = Boundary<GetterValue<Get>>>
constexpr Use kReadWrite{Access::kGet | B::kPut, 1, &Read<Get, B>, &Write<Set, B>, nullptr};

// The access holds kGet alone and put is null, so the member cannot be assigned. FormatedText and
// ConvValue are bound this way.
template <auto Get, class B = Boundary<GetterValue<Get>>>
constexpr Use kReadOnly{static_cast<std::uint8_t>(Access::kGet), 0, &Read<Get, B>, nullptr,
                        nullptr};

// Get and put stay null and access is kCall alone, so a method is reached through call and nowhere
// else.
template <auto Call>
constexpr Use kMethod{static_cast<std::uint8_t>(Access::kCall),
                      static_cast<std::uint8_t>(MethodOf<decltype(Call)>::kArity), nullptr, nullptr,
                      &RunMethod<Call>};

// Takes the row by value, overwrites the five usage fields and returns it. Whatever the row
// literal sets in those fields is lost, so change them through the Use. Being constexpr, it lets
// the whole table be built at compile time.
constexpr MemberRow Bind(MemberRow row, const Use& use) {
    row.access = use.access;
    row.arity = use.arity;
    row.get = use.get;
    row.put = use.put;
    row.call = use.call;
    return row;
}

// ---- Persisted columns ----------------------------------------------------------------------
// How a persisted row's value is saved from Text1(0) or the state record, and how the stored
// value is converted back into an editor or the record.

template <auto Get>
Variant SavedFromEditor(const StateRecord&, const TextEditor& text10) {
    // The Variant's type follows the getter's return type, without passing through Boundary. The
    // state parameter is ignored; it is there so that editor rows and state rows share one column
    // type.
    return Variant((text10.*Get)());
}

// The counterpart for values kept in the record: the field is a template argument, and the editor
// is ignored.
template <auto Field>
Variant SavedFromState(const StateRecord& state, const TextEditor&) {
    return Variant(state.*Field);
}

// Convert is one of Variant's own coercions, named in the row next to the setter, and its result
// must suit the setter's parameter. It runs first, so a stored value that cannot be converted
// raises before the editor is touched.
template <auto Set, auto Convert>
void IntoEditor(TextEditor& editor, const Variant& value, const Locale& locale) {
    (editor.*Set)((value.*Convert)(locale));
}

template <auto Field, auto Convert>
void IntoState(StateRecord& state, const Variant& value, const Locale& locale) {
    // The field is assigned after the conversion has succeeded, so it keeps its former value when
    // the conversion raises.
    state.*Field = (value.*Convert)(locale);
}

// The font as an object; it comes back through the Font property (every editor, and "Font"
// reported changed).
Variant SavedFont(const StateRecord&, const TextEditor& text10) {
    // Only the saving side exists for the font. Its row leaves the restore functions unset, so
    // code that walks the persisted rows cannot expect one of them to be filled in.
    return Variant(ObjectRef(text10.GetFont()));
}

// The kind as its published 32-bit value; restored as stored, also outside 0 to 3 (such a value
// shows a Text1 editor).
Variant SavedKind(const StateRecord& state, const TextEditor&) {
    // Saved as a 32-bit value although the property itself is published as an Integer, which is
    // why the row's persisted type is kLong and its property type is kInteger.
    return Variant(ToPublished(state.InputType));
}
void RestoreKind(StateRecord& state, const Variant& value, const Locale& locale) {
    // No range test is made here: a stored 7 is passed to KindFromPublished like any other number.
    state.InputType = KindFromPublished(value.ToLong(locale));
}

// Multiligne is kept as EditorIndex: written as 0 or 1, and any non-zero value read gives 1.
Variant SavedEditorIndex(const StateRecord& state, const TextEditor&) {
    return Variant(state.EditorIndex);
}
void RestoreEditorIndex(StateRecord& state, const Variant& value, const Locale& locale) {
    // Comparing with zero also covers a Boolean True, which automation holds as -1: both -1 and 2
    // become 1, and 0 stays 0. Storing the number unchanged would put values other than 0 and 1
    // into the index.
    state.EditorIndex = value.ToInteger(locale) != 0 ? 1 : 0;
}

// Dispatch ids and system colours are signed 32-bit values but are written here in hexadecimal.
// The explicit cast keeps the bit pattern where the top bit is set: 0x80000005 becomes
// -2147483643.
[[nodiscard]] constexpr std::int32_t Id(std::uint32_t published) {
    return static_cast<std::int32_t>(published);
}

// Column values.
using T = PublishedType;
using K = DefaultValue::Kind;

// The number is held in 32 bits and narrowed to 16 by DefaultValue::ToVariant, so n must lie
// between -32768 and 32767. The type tag matters too: Integer(0) and Long(0) give Variants of
// different types.
constexpr DefaultValue Integer(std::int32_t n) {
    return {K::kValue, VariantType::kInteger, n, {}};
}
constexpr DefaultValue Long(std::int32_t n) {
    return {K::kValue, VariantType::kLong, n, {}};
}
// The truth value is kept in the number field as automation's -1 or 0; ToVariant tests it against
// zero to get the bool back.
constexpr DefaultValue Boolean(bool b) {
    return {K::kValue, VariantType::kBoolean, b ? -1 : 0, {}};
}
// Only a view is kept, so the characters must outlive the table. String literals and other
// constants with static storage do.
constexpr DefaultValue String(TextView text) {
    return {K::kValue, VariantType::kString, 0, text};
}
// An object default cannot describe a particular object: ToVariant gives a null reference for it
// and ignores the number.
constexpr DefaultValue kNothing{K::kValue, VariantType::kObject, 0, {}};
// The number counts whole currency units; ToVariant scales it to the type's ten-thousandths.
constexpr DefaultValue kCurrencyZero{K::kValue, VariantType::kCurrency, 0, {}};
// Stands for a value known only once the control sits in a container. ToVariant gives an empty
// Variant for it, so a reader of the table must look at kind first and obtain the font itself.
constexpr DefaultValue kAmbientFont{K::kAmbientFont, VariantType::kObject, 0, {}};
// Works like kAmbientFont, for the name the instance receives. It is the Text row's value for a
// new instance, whereas the saved Text has ordinary strings as its defaults.
constexpr DefaultValue kInstanceName{K::kInstanceName, VariantType::kString, 0, {}};

// The container's system colours of window backgrounds and of window text.
constexpr std::int32_t kWindowColor = Id(0x80000005);
// As a signed value this is -2147483640. A reader must not take such a negative number for an
// invalid colour.
constexpr std::int32_t kWindowTextColor = Id(0x80000008);

// The currencies a new instance converts from and to.
constexpr std::int32_t kFranc = CurrencyIndex(u"FRF");
// Both indices are found at compile time. The currency rows use them as a Long for the property
// and as an Integer for the saved value, so they must fit in 16 bits.
constexpr std::int32_t kEuro = CurrencyIndex(u"EUR");

// Set on the three selection properties, SelText, SelStart and SelLength.
constexpr std::uint8_t kHidden = static_cast<std::uint8_t>(MemberFlag::kHidden);
// Carried by the Text row alone, which also has dispatch id 0, the id automation uses for a
// default member. The flag and the id have to stay on the same row.
constexpr std::uint8_t kTextFlags = MemberFlag::kDefaultMember | MemberFlag::kBindable |
                                    static_cast<std::uint8_t>(MemberFlag::kDefaultBind) |
                                    static_cast<std::uint8_t>(MemberFlag::kUiDefault);

constexpr TextView kTexte = u"Texte";

using O = Ostrel;
using P = PropertyPage;

// GetMember uses a MemberId as the index, so a new row goes at its enumerator's place. The
// persisted columns are positional: bag key, bag position, stored type, the default that is not
// written, the default for an absent key, restore step, save function, editor restore function,
// target editors and record restore function. A nullptr before RestoredEditors marks a value that
// returns through the record instead of the editors. Rows without persisted columns, such as
// MousePointer, have an empty key and are not saved.
constexpr std::array<MemberRow, kMemberCount> kMembers{
    Bind({.id = MemberId::BackColor,
          .name = u"BackColor",
          .dispId = Id(0x6803FE16),
          .type = T::kOleColor,
          .value = {u"New_BackColor", T::kOleColor},
          .page = P::kStandardColor,
          .helpString = u"Renvoie ou définit la couleur d'arrière-plan utilisée pour afficher le "
                        u"texte et les graphiques d'un objet.",
          .newInstance = Long(kWindowColor),
          .persisted = {u"BackColor", 1, T::kLong, Long(kWindowColor), Long(kWindowColor),
                        RestoreStep::kEditorLook, &SavedFromEditor<&TextEditor::GetBackColor>,
                        &IntoEditor<&TextEditor::SetBackColor, &Variant::ToLong>}},
         kReadWrite<&O::GetBackColor, &O::SetBackColor>),
    Bind({.id = MemberId::ForeColor,
          .name = u"ForeColor",
          .dispId = Id(0x6803FE15),
          .type = T::kOleColor,
          .value = {u"New_ForeColor", T::kOleColor},
          .page = P::kStandardColor,
          .helpString = u"Renvoie ou définit la couleur de premier plan utilisée pour afficher le "
                        u"texte et les graphiques d'un objet.",
          .newInstance = Long(kWindowTextColor),
          .persisted = {u"ForeColor", 2, T::kLong, Long(kWindowTextColor), Long(kWindowTextColor),
                        RestoreStep::kEditorLook, &SavedFromEditor<&TextEditor::GetForeColor>,
                        &IntoEditor<&TextEditor::SetForeColor, &Variant::ToLong>}},
         kReadWrite<&O::GetForeColor, &O::SetForeColor>),
    Bind({.id = MemberId::Enabled,
          .name = u"Enabled",
          .dispId = Id(0x6803FE14),
          .type = T::kBoolean,
          .value = {u"New_Enabled", T::kBoolean},
          .helpString = u"Renvoie ou définit une valeur qui détermine si un objet peut répondre à "
                        u"des événements générés par l'utilisateur.",
          .newInstance = Boolean(true),
          .persisted = {u"Enabled", 3, T::kBoolean, Boolean(true), Boolean(true),
                        RestoreStep::kEditorLook, &SavedFromEditor<&TextEditor::IsEnabled>,
                        &IntoEditor<&TextEditor::SetEnabled, &Variant::ToBoolean>}},
         kReadWrite<&O::GetEnabled, &O::SetEnabled>),
    Bind({.id = MemberId::Font,
          .name = u"Font",
          .dispId = -512,
          .type = T::kFont,
          .value = {u"New_Font", T::kFont},
          .page = P::kStandardFont,
          .helpString = u"Renvoie un objet Font.",
          .newInstance = kAmbientFont,
          .persisted = {u"Font", 4, T::kFont, kAmbientFont, kAmbientFont, RestoreStep::kFont,
                        &SavedFont}},
         kReadWrite<&O::GetFont, &O::SetFont>),
    Bind({.id = MemberId::Refresh,
          .name = u"Refresh",
          .dispId = Id(0x6003FE18),
          .type = T::kNone,
          .helpString = u"Force un nouvel affichage complet d'un objet."},
         kMethod<&O::Refresh>),
    Bind({.id = MemberId::WhatsThisHelpID,
          .name = u"WhatsThisHelpID",
          .dispId = Id(0x6803FE13),
          .type = T::kLong,
          .value = {u"New_WhatsThisHelpID", T::kLong},
          .helpString = u"Renvoie ou définit un numéro de contexte associé pour un objet.",
          .newInstance = Long(0),
          .persisted = {u"WhatsThisHelpID", 5, T::kLong, Integer(0), Integer(0), RestoreStep::kHelp,
                        &SavedFromEditor<&TextEditor::GetWhatsThisHelpID>,
                        &IntoEditor<&TextEditor::SetWhatsThisHelpID, &Variant::ToLong>}},
         kReadWrite<&O::GetWhatsThisHelpID, &O::SetWhatsThisHelpID>),
    Bind({.id = MemberId::ToolTipText,
          .name = u"ToolTipText",
          .dispId = Id(0x6803FE12),
          .type = T::kString,
          .value = {u"New_ToolTipText", T::kString},
          .helpString = u"Renvoie ou définit le texte de l'info-bulle qui s'affiche lorsque la "
                        u"souris est placée sur le contrôle.",
          .newInstance = String(u""),
          .persisted = {u"ToolTipText", 6, T::kString, String(u""), String(u""),
                        RestoreStep::kToolTip, &SavedFromEditor<&TextEditor::GetToolTipText>,
                        &IntoEditor<&TextEditor::SetToolTipText, &Variant::ToText>,
                        RestoredEditors::kHostToolTips}},
         kReadWrite<&O::GetToolTipText, &O::SetToolTipText>),
    Bind({.id = MemberId::FormatedText,
          .name = u"FormatedText",
          .dispId = Id(0x6803FE11),
          .type = T::kVariant,
          .page = P::kText,
          .category = kTexte,
          .helpString = u"Renvoie ou définit le texte contenu dans le contrôle.",
          .newInstance = String(u"")},
         kReadOnly<&O::GetFormatedText>),
    Bind({.id = MemberId::SelText,
          .name = u"SelText",
          .dispId = Id(0x6803FE10),
          .type = T::kString,
          .flags = kHidden,
          .value = {u"New_SelText", T::kString},
          .helpString = u"Renvoie ou définit la chaîne contenant le texte sélectionné actuel.",
          .newInstance = String(u"")},
         kReadWrite<&O::GetSelText, &O::SetSelText>),
    Bind({.id = MemberId::SelStart,
          .name = u"SelStart",
          .dispId = Id(0x6803FE0F),
          .type = T::kLong,
          .flags = kHidden,
          .value = {u"New_SelStart", T::kLong},
          .helpString = u"Renvoie ou définit le point de départ du texte sélectionné.",
          .newInstance = Long(0)},
         kReadWrite<&O::GetSelStart, &O::SetSelStart>),
    Bind({.id = MemberId::SelLength,
          .name = u"SelLength",
          .dispId = Id(0x6803FE0E),
          .type = T::kLong,
          .flags = kHidden,
          .value = {u"New_SelLength", T::kLong},
          .helpString = u"Renvoie ou définit le nombre des caractères sélectionnés.",
          .newInstance = Long(0)},
         kReadWrite<&O::GetSelLength, &O::SetSelLength>),
    Bind({.id = MemberId::RightToLeft,
          .name = u"RightToLeft",
          .dispId = Id(0x6803FE0D),
          .type = T::kBoolean,
          .value = {u"New_RightToLeft", T::kBoolean},
          .helpString = u"Détermine le sens d'affichage du texte et contrôle l'apparence visuelle "
                        u"sur un système bidirectionnel.",
          .newInstance = Boolean(false),
          .persisted = {u"RightToLeft", 8, T::kBoolean, Boolean(false), Boolean(false),
                        RestoreStep::kEditorBehavior, &SavedFromEditor<&TextEditor::IsRightToLeft>,
                        &IntoEditor<&TextEditor::SetRightToLeft, &Variant::ToBoolean>}},
         kReadWrite<&O::GetRightToLeft, &O::SetRightToLeft>),
    Bind(
        {.id = MemberId::PasswordChar,
         .name = u"PasswordChar",
         .dispId = Id(0x6803FE0C),
         .type = T::kString,
         .value = {u"New_PasswordChar", T::kString},
         .category = kTexte,
         .helpString = u"Renvoie ou définit une valeur indiquant si les caractères tapés par un "
                       u"utilisateur sont affichés dans un contrôle tels quels ou remplacés par "
                       u"des pseudo-caractères.",
         .newInstance = String(u""),
         .persisted = {u"PasswordChar", 9, T::kString, String(u""), String(u""),
                       RestoreStep::kEditorBehavior, &SavedFromEditor<&TextEditor::GetPasswordChar>,
                       &IntoEditor<&TextEditor::SetPasswordChar, &Variant::ToText>}},
        kReadWrite<&O::GetPasswordChar, &O::SetPasswordChar>),
    Bind({.id = MemberId::MousePointer,
          .name = u"MousePointer",
          .dispId = Id(0x6803FE0B),
          .type = T::kInteger,
          .value = {u"New_MousePointer", T::kInteger},
          .page = P::kStandardPicture,
          .helpString = u"Renvoie ou définit le type de pointeur de souris affiché lorsqu'il "
                        u"recouvre une partie de l'objet.",
          .newInstance = Integer(0)},
         kReadWrite<&O::GetMousePointer, &O::SetMousePointer>),
    Bind({.id = MemberId::MouseIcon,
          .name = u"MouseIcon",
          .dispId = Id(0x6803FE0A),
          .type = T::kPicture,
          .value = {u"New_MouseIcon", T::kPicture},
          .page = P::kStandardPicture,
          .helpString = u"Définit une icône de souris personnalisée.",
          .newInstance = kNothing},
         kReadWrite<&O::GetMouseIcon, &O::SetMouseIcon>),
    Bind({.id = MemberId::MaxLength,
          .name = u"MaxLength",
          .dispId = Id(0x6803FE09),
          .type = T::kLong,
          .value = {u"New_MaxLength", T::kLong},
          .page = P::kText,
          .category = kTexte,
          .helpString = u"Renvoie ou définit le nombre maximal de caractères pouvant être tapés "
                        u"dans un contrôle.",
          .newInstance = Long(0),
          .persisted = {u"MaxLength", 10, T::kLong, Integer(0), Integer(0),
                        RestoreStep::kEditorBehavior, &SavedFromEditor<&TextEditor::GetMaxLength>,
                        &IntoEditor<&TextEditor::SetMaxLength, &Variant::ToLong>,
                        RestoredEditors::kText1}},
         kReadWrite<&O::GetMaxLength, &O::SetMaxLength>),
    Bind({.id = MemberId::Locked,
          .name = u"Locked",
          .dispId = Id(0x6803FE08),
          .type = T::kBoolean,
          .value = {u"New_Locked", T::kBoolean},
          .helpString = u"Détermine si un contrôle peut être édité.",
          .newInstance = Boolean(false),
          .persisted = {u"Locked", 11, T::kBoolean, Boolean(false), Boolean(false),
                        RestoreStep::kEditorBehavior, &SavedFromEditor<&TextEditor::IsLocked>,
                        &IntoEditor<&TextEditor::SetLocked, &Variant::ToBoolean>}},
         kReadWrite<&O::GetLocked, &O::SetLocked>),
    Bind({.id = MemberId::InputType,
          .name = u"InputType",
          .dispId = Id(0x6803FE07),
          .type = T::kInteger,
          .value = {u"New_InputType", T::kInteger},
          .page = P::kText,
          .category = kTexte,
          .newInstance = Integer(0),
          .persisted = {u"InputType", 12, T::kLong, Integer(0), Integer(0), RestoreStep::kKind,
                        &SavedKind, nullptr, RestoredEditors::kAll, &RestoreKind}},
         kReadWrite<&O::GetInputType, &O::SetInputType>),
    Bind({.id = MemberId::Signed,
          .name = u"Signed",
          .dispId = Id(0x6803FE06),
          .type = T::kSignedConstants,
          .value = {u"New_Signed", T::kSignedConstants},
          .page = P::kText,
          .category = kTexte,
          .newInstance = Long(0),
          .persisted = {u"Signed", 13, T::kBoolean, Boolean(false), Boolean(false),
                        RestoreStep::kEntry, &SavedFromState<&StateRecord::Signed>, nullptr,
                        RestoredEditors::kAll,
                        &IntoState<&StateRecord::Signed, &Variant::ToBoolean>}},
         kReadWrite<&O::GetSigned, &O::SetSigned, SignedEnumBoundary>),
    Bind({.id = MemberId::Integers,
          .name = u"Integers",
          .dispId = Id(0x6803FE05),
          .type = T::kInteger,
          .value = {u"New_Integers", T::kInteger},
          .page = P::kText,
          .category = kTexte,
          .newInstance = Integer(9),
          .persisted = {u"Integers", 14, T::kInteger, Integer(9), Integer(9), RestoreStep::kEntry,
                        &SavedFromState<&StateRecord::Integers>, nullptr, RestoredEditors::kAll,
                        &IntoState<&StateRecord::Integers, &Variant::ToInteger>}},
         kReadWrite<&O::GetIntegers, &O::SetIntegers>),
    Bind({.id = MemberId::Decimals,
          .name = u"Decimals",
          .dispId = Id(0x6803FE04),
          .type = T::kInteger,
          .value = {u"New_Decimals", T::kInteger},
          .page = P::kText,
          .category = kTexte,
          .newInstance = Integer(2),
          .persisted = {u"Decimals", 15, T::kInteger, Integer(2), Integer(2), RestoreStep::kEntry,
                        &SavedFromState<&StateRecord::Decimals>, nullptr, RestoredEditors::kAll,
                        &IntoState<&StateRecord::Decimals, &Variant::ToInteger>}},
         kReadWrite<&O::GetDecimals, &O::SetDecimals>),
    Bind({.id = MemberId::AuthorizedChars,
          .name = u"AuthorizedChars",
          .dispId = Id(0x6803FE03),
          .type = T::kString,
          .value = {u"New_AuthorizedChars", T::kString},
          .page = P::kText,
          .category = kTexte,
          .newInstance = String(u""),
          .persisted = {u"AuthorizedChars", 16, T::kString, String(u""), String(u""),
                        RestoreStep::kEntry, &SavedFromState<&StateRecord::AuthorizedChars>,
                        nullptr, RestoredEditors::kAll,
                        &IntoState<&StateRecord::AuthorizedChars, &Variant::ToText>}},
         kReadWrite<&O::GetAuthorizedChars, &O::SetAuthorizedChars>),
    Bind({.id = MemberId::ControlChar,
          .name = u"ControlChar",
          .dispId = Id(0x6003FE30),
          .type = T::kInteger,
          .value = {u"Key", T::kInteger}},
         kMethod<&O::ControlChar>),
    Bind({.id = MemberId::ShowAboutBox, .name = u"ShowAboutBox", .dispId = -552, .type = T::kNone},
         kMethod<&O::ShowAboutBox>),
    Bind({.id = MemberId::OutputFormat,
          .name = u"OutputFormat",
          .dispId = Id(0x6803FE02),
          .type = T::kString,
          .value = {u"vNewValue", T::kString},
          .page = P::kText,
          .category = kTexte,
          .newInstance = String(DeVavModules::kDefaultDatePattern),
          .persisted = {u"OutputFormat", 17, T::kString, String(DeVavModules::kDefaultDatePattern),
                        String(DeVavModules::kDefaultDatePattern), RestoreStep::kEntry,
                        &SavedFromState<&StateRecord::OutputFormat>, nullptr, RestoredEditors::kAll,
                        &IntoState<&StateRecord::OutputFormat, &Variant::ToText>}},
         kReadWrite<&O::GetOutputFormat, &O::SetOutputFormat>),
    // An empty RawText is not stored, and an absent one comes back as one space.
    Bind({.id = MemberId::Text,
          .name = u"Text",
          .dispId = 0,
          .type = T::kVariant,
          .flags = kTextFlags,
          .value = {u"vNewValue", T::kVariant},
          .page = P::kText,
          .category = kTexte,
          .newInstance = kInstanceName,
          .persisted = {u"Text", 7, T::kString, String(u""), String(u" "), RestoreStep::kText,
                        &SavedFromState<&StateRecord::RawText>, nullptr, RestoredEditors::kAll,
                        &IntoState<&StateRecord::RawText, &Variant::ToText>}},
         kReadWrite<&O::GetText, &O::SetText>),
    // Kept as EditorIndex, written as the 16-bit 0 or 1 against a Boolean default.
    Bind({.id = MemberId::Multiligne,
          .name = u"Multiligne",
          .dispId = Id(0x6803FE01),
          .type = T::kBoolean,
          .value = {u"vNewValue", T::kBoolean},
          .newInstance = Boolean(false),
          .persisted = {u"Multiligne", 18, T::kInteger, Boolean(false), Boolean(false),
                        RestoreStep::kKind, &SavedEditorIndex, nullptr, RestoredEditors::kAll,
                        &RestoreEditorIndex}},
         kReadWrite<&O::GetMultiligne, &O::SetMultiligne>),
    Bind({.id = MemberId::MoneyRef,
          .name = u"MoneyRef",
          .dispId = Id(0x6803FE33),
          .type = T::kMoney,
          .value = {u"vNewValue", T::kMoney},
          .page = P::kText,
          .newInstance = Long(kFranc),
          .persisted = {u"MoneyRef", 19, T::kInteger, Integer(kFranc), Integer(kFranc),
                        RestoreStep::kCurrency, &SavedFromState<&StateRecord::MoneyRef>, nullptr,
                        RestoredEditors::kAll,
                        &IntoState<&StateRecord::MoneyRef, &Variant::ToInteger>}},
         kReadWrite<&O::GetMoneyRef, &O::SetMoneyRef>),
    // The bag key is shorter than the property's name.
    Bind({.id = MemberId::MoneyTarget,
          .name = u"MoneyTarget",
          .dispId = Id(0x6803FE32),
          .type = T::kMoney,
          .value = {u"vNewValue", T::kMoney},
          .page = P::kText,
          .newInstance = Long(kEuro),
          .persisted = {u"MoneyTgt", 20, T::kInteger, Integer(kEuro), Integer(kEuro),
                        RestoreStep::kCurrency, &SavedFromState<&StateRecord::MoneyTarget>, nullptr,
                        RestoredEditors::kAll,
                        &IntoState<&StateRecord::MoneyTarget, &Variant::ToInteger>}},
         kReadWrite<&O::GetMoneyTarget, &O::SetMoneyTarget>),
    Bind({.id = MemberId::ConvValue,
          .name = u"ConvValue",
          .dispId = Id(0x6803FE31),
          .type = T::kVariant,
          .newInstance = kCurrencyZero},
         kReadOnly<&O::GetConvValue>),
};

// Sizes the arrays below and bounds the order column. A further persisted row needs this raised
// with it: with 20 left in place, a row at position 21 stops the build.
constexpr std::size_t kPersistedCount = 20;

// Compares each id with its position. Two swapped rows fail, and so does a row left out of the
// middle, because the rows after it move up by one.
constexpr bool RowsAreInIdOrder() {
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (static_cast<std::size_t>(kMembers[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Turns a misplaced row into a build error. Without it GetMember and PersistedRows would quietly
// return a neighbouring row.
static_assert(RowsAreInIdOrder(), "a row's MemberId is its index");

// The bag order, from the rows' own `order` column: each position 1 to kPersistedCount once.
constexpr std::array<MemberId, kPersistedCount> PersistedOrder() {
    // The arrays start zeroed, so an unfilled position would read as the MemberId with value 0,
    // which is the first row, BackColor. The count at the end rules that out.
    std::array<MemberId, kPersistedCount> order{};
    std::array<bool, kPersistedCount> seen{};
    std::size_t count = 0;
    for (const MemberRow& row : kMembers) {
        // An empty key is the mark of a member that is not saved; its order is not looked at.
        if (row.persisted.key.empty()) {
            continue;
        }
        // Positions are written from 1 and indexed from 0, so Text with order 7 lands at index 6.
        // The subtraction is unsigned: an order of 0 wraps to a huge number, and the single upper
        // bound below rejects it too.
        const std::size_t at = row.persisted.order - 1U;
        // The bound must be tested before seen[at] is read, since the second test indexes with the
        // same number.
        if (at >= kPersistedCount || seen[at]) {
            // Reaching a throw during constant evaluation makes the initialiser of kPersistedOrder
            // invalid, so a wrong or repeated position is a build error and no exception arises at
            // run time.
            throw "persisted positions must be 1 to 20, each once";
        }
        seen[at] = true;
        order[at] = row.id;
        ++count;
    }
    // With positions in range and without repeats, a full count proves there are no gaps. Nineteen
    // keys at distinct positions would pass the loop and be caught here.
    if (count != kPersistedCount) {
        throw "twenty persisted keys";
    }
    return order;
}

// Declaring this constexpr is what forces PersistedOrder, and with it the position checks, to run
// during the build.
constexpr std::array<MemberId, kPersistedCount> kPersistedOrder = PersistedOrder();

// Expands to one pointer per bag position, each to the table row of the member at that position.
// Element 6, for example, points to the Text row although that row stands near the end of
// kMembers. The rows are not copied, so both views show the same data.
template <std::size_t... I>
constexpr std::array<const MemberRow*, kPersistedCount> PersistedRows(std::index_sequence<I...>) {
    return {&kMembers[static_cast<std::size_t>(kPersistedOrder[I])]...};
}

// Constant initialisation means the pointers are in place before any constructor of a static
// object runs, so PersistedMembers can be called from one. constinit makes the build fail if that
// stops being true.
constinit const std::array<const MemberRow*, kPersistedCount> kPersisted =
    PersistedRows(std::make_index_sequence<kPersistedCount>{});

}  // namespace

Variant DefaultValue::ToVariant() const {
    // Such defaults depend on the instance or its container, and this object knows neither. The
    // empty Variant means that the caller has to supply the value according to kind.
    if (kind != Kind::kValue) {
        return Variant();
    }
    switch (type) {
        case VariantType::kInteger:
            // The cast selects the 16-bit Variant. Without it Integer(9) would come out as a Long
            // holding 9, the right number with the wrong published type.
            return Variant(static_cast<std::int16_t>(number));
        case VariantType::kLong:
            return Variant(number);
        case VariantType::kBoolean:
            // Any non-zero number counts as true, so the -1 written by Boolean(true) comes back as
            // true.
            return Variant(number != 0);
        case VariantType::kString:
            return Variant(text);
        case VariantType::kCurrency:
            // A number of 3 becomes 30000 ten-thousandths, which is 3.0000. Widening to 64 bits
            // comes before the multiplication because in 32 bits the product would overflow from
            // 214749 units upwards.
            return Variant(Currency::FromTenThousandths(std::int64_t{number} * 10000));
        case VariantType::kObject:
            // The reference is null but the Variant is still of object type, so it reads as
            // Nothing and not as an empty value.
            return Variant(ObjectRef());
        // A type that the table's helpers do not produce yields an empty Variant and raises
        // nothing, so a new kind of default needs a case of its own here.
        default:
            return Variant();
    }
}

// The span covers the constant table itself, in MemberId order, and stays valid for the life of
// the program.
std::span<const MemberRow> Members() {
    return kMembers;
}

// A direct index without a search or a bounds check, so id must be a real enumerator. A number
// received from outside belongs in FindMember, which can answer that there is no such member.
const MemberRow& GetMember(MemberId id) {
    return kMembers[static_cast<std::size_t>(id)];
}

// The one rule for comparing names, also used by FindMember, so a lookup of backcolor finds
// BackColor. The names in the table consist of ASCII letters only, which is what makes an ASCII
// comparison enough.
bool IsSameName(TextView a, TextView b) {
    return ascii::EqualsIgnoringCase(a, b);
}

// Scans the rows in order and gives nullptr for an unknown name, which callers must test. It
// compares the published name and not the bag key: MoneyTarget is found, MoneyTgt is not. The
// pointer refers to the static table and is not to be freed.
const MemberRow* FindMember(TextView name) {
    for (const MemberRow& row : kMembers) {
        if (IsSameName(row.name, name)) {
            return &row;
        }
    }
    return nullptr;
}

// Ids do not follow the row order, hence the scan: 0 gives the Text row and -512 the Font row. An
// id that no row has gives nullptr.
const MemberRow* FindMember(std::int32_t dispId) {
    for (const MemberRow& row : kMembers) {
        if (row.dispId == dispId) {
            return &row;
        }
    }
    return nullptr;
}

// Gives the rows in bag order, from BackColor to MoneyTarget, not in table order: Text comes
// seventh here. Saving code that walks this span writes the keys in that sequence, so changing a
// row's order column moves its key.
std::span<const MemberRow* const> PersistedMembers() {
    return kPersisted;
}

}  // namespace vornel

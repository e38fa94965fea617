/*
 * Turns JSON text into a Form and back, checking both directions against the same class schemas.
 * Reading has two stages: DocumentReader builds a tree from parser events, then ReadDocument walks
 * it from the top through controls and properties to single values. Writing builds an ordered tree
 * control by control and dumps it at the end. The helpers report a mismatch by throwing a Fault
 * whose message says where it is; ParseForm and WriteForm catch it and return the message in place
 * of a result. No state outlives a call.
 */
#include "forms/form_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace vornel::forms {
namespace {

// Read into sorted objects (each key found in logarithmic time, however many a hostile file
// holds); written in the order the form gives.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Written into each file and demanded on reading, so a change here makes files written before it
// unreadable.
constexpr std::string_view kFormatName = "vornel-form";
// A form file nests four deep (top, controls, control, properties, a font); anything much
// deeper is not one, and is refused before it costs memory.
constexpr std::size_t kMaxDepth = 16;

// Builds the document from the parser's events, refusing repeated keys and deep nesting, and
// keeps the byte position of a syntax error.
class DocumentReader final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentReader(std::size_t size) : m_size(size) {}

    // The parser stops as soon as a handler returns false. Add returns the address of the stored
    // value, which is not null, so plain values let the parse go on.
    bool null() override { return Add(Json(nullptr)) != nullptr; }
    bool boolean(bool value) override { return Add(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) override { return Add(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return Add(Json(value)) != nullptr;
    }
    bool string(string_t& value) override { return Add(Json(std::move(value))) != nullptr; }
    bool binary(binary_t&) override { return Refuse("holds binary data, which JSON text cannot"); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& key) override {
        // Checked as the key arrives, before its value is read: storing through [] would let the
        // second value silently replace the first. The innermost open container is an object here,
        // since the parser reports keys only inside one.
        if (m_open.back()->contains(key)) {
            return Refuse("has the key \"" + key + "\" twice in one object");
        }
        m_key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& error) override {
        const std::string reason = Reason(error.what());
        if (m_size == 0) {
            return Refuse("is empty");
        }
        // The parser counts the bytes it has read; past the end means the text stopped early.
        if (position > m_size) {
            return Refuse("is truncated: the JSON ends early, at byte " + std::to_string(m_size) +
                          " (" + reason + ")");
        }
        return Refuse("is not valid JSON: at byte " + std::to_string(position - 1) + ", " + reason);
    }

    // The tree is whole only when the parse succeeded; after a refusal it holds what had been read
    // until then.
    [[nodiscard]] Json& GetRoot() { return m_root; }
    [[nodiscard]] const std::string& GetError() const { return m_error; }

private:
    // nlohmann's message without its "[json.exception...] parse error at line L, column C: "
    // prefix: the byte offset says where.
    [[nodiscard]] static std::string Reason(std::string_view what) {
        // Both searches take the first match, so brackets and colons that the message quotes later
        // on stay in. The colon is cut only behind "parse error", because a message without that
        // part may have a colon of its own.
        if (const std::size_t bracket = what.find("] "); bracket != std::string_view::npos) {
            what.remove_prefix(bracket + 2);
        }
        if (what.starts_with("parse error")) {
            if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) {
                what.remove_prefix(colon + 2);
            }
        }
        return std::string(what);
    }

    // Keeps the first message, and returns false so that a handler can return this call directly
    // and stop the parse.
    bool Refuse(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
        return false;
    }

    // Puts `value` where the text has reached; returns where it now lives. Pointers to open
    // containers stay valid: only the innermost one grows, and none of its elements is open.
    Json* Add(Json value) {
        // No container is open only at the top value, which may be a plain value as well as an
        // object or list; ReadDocument refuses what is not an object.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // m_key is used up at once, also for a container, which is put in its parent before its
        // own keys arrive. Those may therefore overwrite m_key without harm to the outer object.
        return &(parent[m_key] = std::move(value));
    }

    bool Open(Json container) {
        // Tested before the container is stored: sixteen may be open at once, and the seventeenth
        // is refused.
        if (m_open.size() >= kMaxDepth) {
            return Refuse("is not a form file: it nests objects and lists more than " +
                          std::to_string(kMaxDepth) + " deep");
        }
        m_open.push_back(Add(std::move(container)));
        return true;
    }

    bool Close() {
        // Drops only the pointer; the finished container stays in the tree under m_root.
        m_open.pop_back();
        return true;
    }

    // Length of the text in bytes, by which parse_error tells an empty or truncated text from one
    // that is wrong in the middle.
    std::size_t m_size;
    Json m_root;
    // The path from the top value to the innermost open container. The pointers lead into m_root,
    // which owns the values, so m_root must stay where it is while a container is open.
    std::vector<Json*> m_open;
    std::string m_key;
    // Empty as long as nothing has been refused; Refuse relies on that to keep the first message.
    std::string m_error;
};

// A fault of the form's shape or of one of its values; caught in ParseForm.
struct Fault {
    std::string message;
};

[[nodiscard]] std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The wording has to fit several sentences: "expected ...", "outside the range of ..." and "where
// ... is stored".
[[nodiscard]] std::string KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::kInteger:
            return "a 16-bit integer (-32768 to 32767)";
        case ValueKind::kLong:
            return "a 32-bit integer (-2147483648 to 2147483647)";
        case ValueKind::kBoolean:
            return "true or false";
        case ValueKind::kString:
            return "a string";
        case ValueKind::kFont:
            return R"(a font {"name", "size", "bold", "italic"})";
        case ValueKind::kPicture:
            return R"(a picture {"name"})";
    }
    return "a value";
}

// What a JSON value is, for messages; a string's content is left out (it may be long).
[[nodiscard]] std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        // Stands for objects alone in practice, as DocumentReader refuses binary values and stores
        // no other kind.
        default:
            return "an object";
    }
}

// Refuses a key of `object` that is not among `allowed`; `where` starts the message.
void RefuseUnknownFields(const Json& object, std::span<const std::string_view> allowed,
                         const std::string& where) {
    // The object keeps its keys sorted, so with several unknown fields the message names the first
    // in sort order, not the first in the file.
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw Fault{where + "unknown field " + Quote(key)};
        }
    }
}

// Tells a missing field from one that holds null: the first gives nullptr, the second a pointer to
// a null value, which the callers' type checks then refuse. The pointer leads into the tree and
// lasts as long as the tree does.
[[nodiscard]] const Json* FindField(const Json& object, std::string_view name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

[[nodiscard]] std::string RequireString(const Json& object, std::string_view name,
                                        const std::string& where) {
    const Json* field = FindField(object, name);
    if (field == nullptr) {
        throw Fault{where + "missing " + Quote(name)};
    }
    // The type is tested before get, here and in the other readers, because nlohmann reports a
    // wrong type by an exception of its own, which is not a Fault and would pass through
    // ParseForm. An empty string is accepted.
    if (!field->is_string()) {
        throw Fault{where + Quote(name) + " must be a string, not " + Describe(*field)};
    }
    return field->get<std::string>();
}

[[nodiscard]] bool OptionalBoolean(const Json& object, std::string_view name,
                                   const std::string& where) {
    const Json* field = FindField(object, name);
    // A missing field means false, but an explicit null is refused like any other value that is
    // not a boolean.
    if (field == nullptr) {
        return false;
    }
    if (!field->is_boolean()) {
        throw Fault{where + Quote(name) + " must be true or false, not " + Describe(*field)};
    }
    return field->get<bool>();
}

// An integer within [low, high]; floating-point numbers are refused even when whole.
template <class T>
[[nodiscard]] T ReadWhole(const Json& value, ValueKind kind, const std::string& where) {
    if (!value.is_number_integer()) {
        throw Fault{where + "expected " + KindName(kind) + ", not " + Describe(value)};
    }
    // The parser stores integers without a minus sign as unsigned and the others as signed, so
    // each is compared in its own type. For 16 bits, 40000 is unsigned and above 32767, thus
    // refused, while -32768 is signed and just fits. Reading 18446744073709551615 as signed first
    // would give -1 and let it pass.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) {
        throw Fault{where + value.dump() + " is outside the range of " + KindName(kind)};
    }
    return static_cast<T>(value.get<std::int64_t>());
}

[[nodiscard]] Variant ReadFont(const Json& value, const ObjectMaker& objects,
                               const std::string& where) {
    if (!value.is_object()) {
        throw Fault{where + "expected " + KindName(ValueKind::kFont) + ", not " + Describe(value)};
    }
    constexpr std::string_view kFields[] = {"name", "size", "bold", "italic"};
    RefuseUnknownFields(value, kFields, where);
    std::string name = RequireString(value, "name", where);
    const Json* size = FindField(value, "size");
    if (size == nullptr) {
        throw Fault{where + "missing \"size\""};
    }
    // The order matters: get is reached only for a number. Whole numbers such as 12 are as good as
    // 12.5 here, unlike in ReadWhole, where the stored type decides.
    if (!size->is_number() || !std::isfinite(size->get<double>()) || size->get<double>() <= 0) {
        throw Fault{where + "\"size\" must be a positive number (in points), not " +
                    Describe(*size)};
    }
    const bool bold = OptionalBoolean(value, "bold", where);
    const bool italic = OptionalBoolean(value, "italic", where);
    // The font is made last, so a fault in any of its fields leaves no font object made for it.
    return Variant(
        ObjectRef(objects.MakeFont(Utf8ToText(name), size->get<double>(), bold, italic)));
}

[[nodiscard]] Variant ReadPicture(const Json& value, const ObjectMaker& objects,
                                  const std::string& where) {
    if (!value.is_object()) {
        throw Fault{where + "expected " + KindName(ValueKind::kPicture) + ", not " +
                    Describe(value)};
    }
    constexpr std::string_view kFields[] = {"name"};
    RefuseUnknownFields(value, kFields, where);
    return Variant(ObjectRef(objects.MakePicture(Utf8ToText(RequireString(value, "name", where)))));
}

[[nodiscard]] Variant ReadValue(const Json& value, ValueKind kind, const ObjectMaker& objects,
                                const std::string& where) {
    // The kind comes from the class, not from the look of the JSON, and nothing is converted: 1 is
    // refused for a boolean and 5 for a string.
    switch (kind) {
        case ValueKind::kInteger:
            return Variant(ReadWhole<std::int16_t>(value, kind, where));
        case ValueKind::kLong:
            return Variant(ReadWhole<std::int32_t>(value, kind, where));
        case ValueKind::kBoolean:
            if (!value.is_boolean()) {
                throw Fault{where + "expected " + KindName(kind) + ", not " + Describe(value)};
            }
            return Variant(value.get<bool>());
        case ValueKind::kString:
            if (!value.is_string()) {
                throw Fault{where + "expected " + KindName(kind) + ", not " + Describe(value)};
            }
            return Variant(Utf8ToText(value.get<std::string>()));
        case ValueKind::kFont:
            return ReadFont(value, objects, where);
        case ValueKind::kPicture:
            return ReadPicture(value, objects, where);
    }
    // Each kind listed in ValueKind returns or throws above; only a value outside the list gets
    // here.
    throw Fault{where + "has a kind of value this program cannot read"};
}

// Returns a pointer into the caller's span, or nullptr. Names must be equal as they stand, and the
// first match wins.
[[nodiscard]] const ClassSchema* FindClass(std::span<const ClassSchema> classes, TextView name) {
    const auto it = std::find_if(classes.begin(), classes.end(),
                                 [name](const ClassSchema& c) { return c.className == name; });
    return it == classes.end() ? nullptr : &*it;
}

[[nodiscard]] const KeySchema* FindKey(const ClassSchema& schema, TextView key) {
    const auto it = std::find_if(schema.keys.begin(), schema.keys.end(),
                                 [key](const KeySchema& k) { return k.key == key; });
    return it == schema.keys.end() ? nullptr : &*it;
}

// The bag of one control, its keys in the order of its class.
[[nodiscard]] BagEntries ReadProperties(const Json& properties, const ClassSchema& schema,
                                        const ObjectMaker& objects, const std::string& where) {
    if (!properties.is_object()) {
        throw Fault{where + "\"properties\" must be an object, not " + Describe(properties)};
    }
    // Unknown keys need a pass of their own, because the loop below asks only for the keys the
    // class has and would pass over the others unseen.
    for (const auto& [key, value] : properties.items()) {
        if (FindKey(schema, Utf8ToText(key)) == nullptr) {
            throw Fault{where + "unknown key " + Quote(key)};
        }
    }
    BagEntries entries;
    // Walking the class rather than the file fixes the order: with class keys A, B, C and a file
    // that gives C, then A, the entries are A, C. A key that is absent gets no entry, not a
    // default value.
    for (const KeySchema& key : schema.keys) {
        const std::string name = TextToUtf8(key.key);
        if (const Json* value = FindField(properties, name)) {
            entries.emplace_back(Text(key.key),
                                 ReadValue(*value, key.kind, objects, where + Quote(name) + ": "));
        }
    }
    return entries;
}

[[nodiscard]] FormControl ReadControl(const Json& control, std::size_t number,
                                      std::span<const ClassSchema> classes,
                                      const ObjectMaker& objects) {
    // Until the name is read, a message can give only the control's position, counted from 1. The
    // name is therefore read before the unknown fields are looked for, so that later messages can
    // carry it too.
    std::string where = "control " + std::to_string(number) + ": ";
    if (!control.is_object()) {
        throw Fault{where + "must be an object, not " + Describe(control)};
    }
    FormControl result;
    const std::string name = RequireString(control, "name", where);
    result.name = Utf8ToText(name);
    where = "control " + std::to_string(number) + " (" + Quote(name) + "): ";
    constexpr std::string_view kFields[] = {"name", "class", "properties"};
    RefuseUnknownFields(control, kFields, where);
    const std::string className = RequireString(control, "class", where);
    result.className = Utf8ToText(className);
    // The class has to be known before the bag is read, since it decides which keys are allowed
    // and what kind each value has.
    const ClassSchema* schema = FindClass(classes, result.className);
    if (schema == nullptr) {
        throw Fault{where + "unknown class " + Quote(className)};
    }
    // A control without "properties" is accepted and gets an empty bag, although WriteControl
    // writes the field even when it is empty.
    if (const Json* properties = FindField(control, "properties")) {
        result.properties = ReadProperties(*properties, *schema, objects, where);
    }
    return result;
}

// The format's name and version come first: a newer version may differ in everything else.
void CheckVersion(const Json& root) {
    const Json* format = FindField(root, "format");
    if (format == nullptr || !format->is_string() || format->get<std::string>() != kFormatName) {
        throw Fault{"is not a form file: its \"format\" must be " + Quote(kFormatName)};
    }
    const Json* version = FindField(root, "version");
    if (version == nullptr) {
        throw Fault{"is not a form file: it has no \"version\""};
    }
    if (!version->is_number_integer()) {
        throw Fault{"has a \"version\" that is not a whole number: " + Describe(*version)};
    }
    // Compared as unsigned because a version above the signed 64-bit range would turn negative if
    // read as signed, and be reported as unknown rather than newer. Negative versions are stored
    // as signed and go on to the next test.
    if (version->is_number_unsigned() &&
        version->get<std::uint64_t>() > static_cast<std::uint64_t>(kFormFormatVersion)) {
        throw Fault{"was written by a newer version of the form format (version " +
                    version->dump() + "); this program reads version " +
                    std::to_string(kFormFormatVersion)};
    }
    // What still differs here is older or negative. Exactly one version is read; older ones are
    // not converted.
    if (version->get<std::int64_t>() != kFormFormatVersion) {
        throw Fault{"has an unknown form format version: " + version->dump()};
    }
}

[[nodiscard]] Form ReadDocument(const Json& root, std::span<const ClassSchema> classes,
                                const ObjectMaker& objects) {
    if (!root.is_object()) {
        throw Fault{"is not a form file: it holds " + Describe(root) + ", not an object"};
    }
    CheckVersion(root);
    constexpr std::string_view kFields[] = {"format", "version", "controls"};
    // Comes after the version check, so a newer file with extra fields is reported as newer and
    // not as having an unknown field.
    RefuseUnknownFields(root, kFields, "");
    const Json* controls = FindField(root, "controls");
    if (controls == nullptr) {
        throw Fault{"missing \"controls\""};
    }
    if (!controls->is_array()) {
        throw Fault{"\"controls\" must be a list, not " + Describe(*controls)};
    }
    Form form;
    form.controls.reserve(controls->size());
    // The first fault ends the loop by its exception and the form built so far is dropped, so a
    // caller gets all the controls or none. The list order is kept.
    for (std::size_t i = 0; i < controls->size(); ++i) {
        form.controls.push_back(ReadControl((*controls)[i], i + 1, classes, objects));
    }
    return form;
}

// Serves the messages of WriteValue; an empty reference is told apart from an object of an
// unexpected class.
[[nodiscard]] std::string ObjectKindName(const ObjectRef& object) {
    if (!object) {
        return "no object";
    }
    if (dynamic_cast<const Font*>(object.get()) != nullptr) {
        return "a font";
    }
    return dynamic_cast<const Picture*>(object.get()) != nullptr ? "a picture" : "an object";
}

[[nodiscard]] std::string VariantKindName(const Variant& value) {
    switch (value.GetType()) {
        case VariantType::kEmpty:
            return "Empty";
        case VariantType::kNull:
            return "Null";
        case VariantType::kInteger:
            return "an Integer";
        case VariantType::kLong:
            return "a Long";
        case VariantType::kSingle:
            return "a Single";
        case VariantType::kDouble:
            return "a Double";
        case VariantType::kCurrency:
            return "a Currency";
        case VariantType::kString:
            return "a String";
        case VariantType::kBoolean:
            return "a Boolean";
        case VariantType::kObject:
            return ObjectKindName(value.Get<ObjectRef>());
    }
    return "a value";
}

[[nodiscard]] OrderedJson WriteValue(const Variant& value, ValueKind kind,
                                     const std::string& where) {
    // Builds the fault without throwing it, so that the throw stands visibly at each place and the
    // message is made only on failure.
    const auto refuse = [&]() {
        return Fault{where + "holds " + VariantKindName(value) + " where " + KindName(kind) +
                     " is stored"};
    };
    switch (kind) {
        case ValueKind::kInteger:
            // The value must already be held as the type that ReadValue produces for this kind; no
            // conversion is tried. What is written is thus read back as the same type.
            if (const auto* v = value.GetIf<std::int16_t>()) {
                return *v;
            }
            throw refuse();
        case ValueKind::kLong:
            if (const auto* v = value.GetIf<std::int32_t>()) {
                return *v;
            }
            throw refuse();
        case ValueKind::kBoolean:
            if (const auto* v = value.GetIf<bool>()) {
                return *v;
            }
            throw refuse();
        case ValueKind::kString:
            if (const auto* v = value.GetIf<Text>()) {
                return TextToUtf8(*v);
            }
            throw refuse();
        case ValueKind::kFont: {
            const auto* object = value.GetIf<ObjectRef>();
            const auto* font =
                object != nullptr ? dynamic_cast<const Font*>(object->get()) : nullptr;
            // One test covers three cases: the value is not an object, the reference is empty, or
            // the object is no Font, as dynamic_cast gives null for a null pointer too.
            if (font == nullptr) {
                throw refuse();
            }
            // The same rule as in ReadFont, so that no file is written that could not be loaded
            // again. JSON has no infinity or NaN, and nlohmann would write null for them.
            if (!std::isfinite(font->GetSize()) || font->GetSize() <= 0) {
                throw Fault{where + "holds a font whose size is not a positive number"};
            }
            return OrderedJson{{"name", TextToUtf8(font->GetName())},
                               {"size", font->GetSize()},
                               {"bold", font->IsBold()},
                               {"italic", font->IsItalic()}};
        }
        case ValueKind::kPicture: {
            const auto* object = value.GetIf<ObjectRef>();
            const auto* picture =
                object != nullptr ? dynamic_cast<const Picture*>(object->get()) : nullptr;
            if (picture == nullptr) {
                throw refuse();
            }
            // Both pairs of braces are needed: a list of pairs that start with a string becomes an
            // object, whereas single braces would give the two-element list ["name", ...].
            return OrderedJson{{"name", TextToUtf8(picture->GetName())}};
        }
    }
    throw refuse();
}

[[nodiscard]] OrderedJson WriteControl(const FormControl& control, std::size_t number,
                                       std::span<const ClassSchema> classes) {
    const std::string name = TextToUtf8(control.name);
    const std::string where = "control " + std::to_string(number) + " (" + Quote(name) + "): ";
    const ClassSchema* schema = FindClass(classes, control.className);
    if (schema == nullptr) {
        throw Fault{where + "unknown class " + Quote(TextToUtf8(control.className))};
    }
    // Made an object explicitly because a default OrderedJson is null: an empty bag would then be
    // written as null, which ReadProperties refuses.
    OrderedJson properties = OrderedJson::object();
    for (const auto& [key, value] : control.properties) {
        const std::string keyName = TextToUtf8(key);
        const KeySchema* keySchema = FindKey(*schema, key);
        if (keySchema == nullptr) {
            throw Fault{where + "unknown key " + Quote(keyName)};
        }
        // The bag is a plain list of pairs, so a key can occur twice in it. Assigning through []
        // would keep the last value and lose the first without a word.
        if (properties.contains(keyName)) {
            throw Fault{where + Quote(keyName) + " is in the bag twice"};
        }
        // The entries are written in the order of the bag, while loading puts them in the order of
        // the class, so a load and a save may reorder them.
        properties[keyName] = WriteValue(value, keySchema->kind, where + Quote(keyName) + ": ");
    }
    return OrderedJson{{"name", name},
                       {"class", TextToUtf8(control.className)},
                       {"properties", std::move(properties)}};
}

}  // namespace

FormParseResult ParseForm(std::string_view json, std::span<const ClassSchema> classes,
                          const ObjectMaker& objects) {
    DocumentReader reader(json.size());
    // By default text after the top value is a syntax error as well. Each way to a false result
    // goes through Refuse, so the reader's message is set.
    if (!Json::sax_parse(json, &reader)) {
        return {std::nullopt, reader.GetError()};
    }
    // Only a Fault becomes a message; other exceptions, such as one thrown by the object maker,
    // pass on to the caller.
    try {
        return {ReadDocument(reader.GetRoot(), classes, objects), {}};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.message};
    }
}

FormTextResult WriteForm(const Form& form, std::span<const ClassSchema> classes) {
    OrderedJson controls = OrderedJson::array();
    try {
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            controls.push_back(WriteControl(form.controls[i], i + 1, classes));
        }
    } catch (const Fault& fault) {
        // The parts of a message add up from the outside in: cannot write control 2 ("Title"):
        // "Caption": holds Empty where a string is stored.
        return {std::nullopt, "cannot write " + fault.message};
    }
    // The ordered type keeps the members as listed here, with the format and version at the top of
    // the file. The version is the one that CheckVersion accepts.
    const OrderedJson root{{"format", kFormatName},
                           {"version", kFormFormatVersion},
                           {"controls", std::move(controls)}};
    return {root.dump(2) + "\n", {}};
}

}  // namespace vornel::forms

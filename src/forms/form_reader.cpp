// Reading a form file's text: nlohmann's parser reports the text as events, each judged against
// the format as it comes and kept in the form's own structures; nothing holds the text as a
// whole, nor a document of it. A guard beside the parser reports a fault within a long token
// (json_guard.h), whose message would cost the parser many times the token.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "forms/form_json.h"
#include "forms/form_json_words.h"
#include "forms/json_key_set.h"
#include "forms/json_scalar.h"
#include "forms/text_source_iterator.h"

namespace vornel::forms {
namespace {

using detail::KindName;
using detail::Quote;
using Json = nlohmann::json;
using detail::Describe;
using detail::Dump;
using detail::Scalar;
using detail::SourceCursor;
using detail::SourceIterator;

// A form file nests four deep (top, controls, control, properties, a font); anything much
// deeper is not one, and is refused before it costs memory.
constexpr std::size_t kMaxDepth = 16;

// Strings this long are turned into texts only once the parser is done, so that the parser's
// own copies of the string and the text made of it are never held together.
constexpr std::size_t kLongString = std::size_t{1} << 20;

// Read controls are kept in blocks of this many, so that no block is copied as more come.
constexpr std::size_t kControlsPerBlock = 8192;

// Keeps in `least` the first of the keys it is given, in the order of their bytes.
void KeepLeast(std::optional<std::string>& least, std::string_view key) {
    if (!least || key < *least) {
        least = std::string(key);
    }
}

// The same, taking the key itself when it is the least.
void KeepLeast(std::optional<std::string>& least, std::string&& key) {
    if (!least || key < *least) {
        least = std::move(key);
    }
}

// What an object or a list of the text is to the form.
enum class Context : std::uint8_t {
    kRoot,         // the document
    kControls,     // the list of controls
    kControl,      // one control
    kProperties,   // its property bag
    kObjectValue,  // an object held by a key of the bag: a font or a picture
    kSkip,         // anything else: checked as JSON only
};

// What the key just read names, in the object that holds it.
enum class Field : std::uint8_t {
    kOther,
    kFormat,
    kVersion,
    kControls,
    kName,
    kClass,
    kProperties,
    kSize,
    kBold,
    kItalic,
    kKnownKey,  // a key of the bag that some class has
};

// An object value of a bag, judged as a font or a picture once its control's class is known.
struct ObjectRecord {
    Scalar name;
    Scalar size;
    Scalar bold;
    Scalar italic;
    std::optional<std::string> outsideFont;  // the least field that is not a font's
};

struct PropertyRecord {
    bool present = false;
    Scalar value;
    ObjectRecord object;  // when the value is an object
};

// A string of the form made into a text only once the parser is done (see kLongString).
struct LongString {
    std::size_t control;
    std::size_t entry;  // in the control's bag, or kName
    ValueKind kind;     // kString; for kFont and kPicture, the object's name
    std::string utf8;
    double size = 0;
    bool bold = false;
    bool italic = false;

    static constexpr std::size_t kName = std::numeric_limits<std::size_t>::max();
};

// nlohmann's message without its "[json.exception...] parse error at line L, column C: "
// prefix: the byte offset says where.
[[nodiscard]] std::string_view Reason(std::string_view what) {
    if (const std::size_t bracket = what.find("] "); bracket != std::string_view::npos) {
        what.remove_prefix(bracket + 2);
    }
    if (what.starts_with("parse error")) {
        if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) {
            what.remove_prefix(colon + 2);
        }
    }
    return what;
}

// The parts one after another, in one block: a part may be a key or a name of any length.
[[nodiscard]] std::string Join(std::span<const std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
        size += part.size();
    }
    std::string joined;
    joined.reserve(size);
    for (const std::string_view part : parts) {
        joined += part;
    }
    return joined;
}

[[nodiscard]] std::string Join(std::initializer_list<std::string_view> parts) {
    return Join(std::span<const std::string_view>(parts.begin(), parts.size()));
}

// A message in parts, joined only once the parser is done: a part may be a key or a name of any
// length, and the parser's own copy of it is held until then.
using FaultText = std::vector<std::string>;

template <class... Parts>
[[nodiscard]] FaultText MakeFaultText(Parts&&... parts) {
    FaultText text;
    text.reserve(sizeof...(parts));
    (text.emplace_back(std::forward<Parts>(parts)), ...);
    return text;
}

[[nodiscard]] std::string Join(const FaultText& parts) {
    const std::vector<std::string_view> views(parts.begin(), parts.end());
    return Join(views);
}

[[nodiscard]] std::string Twice(std::string_view key) {
    return Join({"has the key \"", key, "\" twice in one object"});
}

// The faults of the format's name and version, which come first: a newer version may differ in
// everything else. Empty when there is none.
[[nodiscard]] std::string FormatFault(const Scalar& format) {
    if (!format.Is(Scalar::Type::kString) || format.text != detail::kFormatName) {
        return "is not a form file: its \"format\" must be " + Quote(detail::kFormatName);
    }
    return {};
}

[[nodiscard]] std::string VersionFault(const Scalar& version) {
    if (version.Is(Scalar::Type::kAbsent)) {
        return "is not a form file: it has no \"version\"";
    }
    if (!version.IsInteger()) {
        return "has a \"version\" that is not a whole number: " + Describe(version);
    }
    if (version.Is(Scalar::Type::kUnsigned) &&
        version.unsignedInteger > static_cast<std::uint64_t>(kFormFormatVersion)) {
        return "was written by a newer version of the form format (version " + Dump(version) +
               "); this program reads version " + std::to_string(kFormFormatVersion);
    }
    const std::int64_t number = version.Is(Scalar::Type::kUnsigned)
                                    ? static_cast<std::int64_t>(version.unsignedInteger)
                                    : version.integer;
    if (number != kFormFormatVersion) {
        return "has an unknown form format version: " + Dump(version);
    }
    return {};
}

// The classes a reader accepts, with their names and keys as the text spells them.
struct ClassKeys {
    std::vector<std::string> classNames;
    std::vector<std::string> knownKeys;  // every key of every class, once
    // For each class, the known key of each of its keys, in its order.
    std::vector<std::vector<std::uint8_t>> known;
    // For each class and known key, whether the class has it.
    std::vector<std::vector<bool>> has;

    explicit ClassKeys(std::span<const ClassSchema> classes) {
        for (const ClassSchema& schema : classes) {
            classNames.push_back(TextToUtf8(schema.className));
            std::vector<std::uint8_t>& order = known.emplace_back();
            for (const KeySchema& key : schema.keys) {
                const std::string name = TextToUtf8(key.key);
                auto it = std::find(knownKeys.begin(), knownKeys.end(), name);
                if (it == knownKeys.end()) {
                    knownKeys.push_back(name);
                    it = knownKeys.end() - 1;
                }
                order.push_back(static_cast<std::uint8_t>(it - knownKeys.begin()));
            }
        }
        for (const std::vector<std::uint8_t>& order : known) {
            std::vector<bool>& flags = has.emplace_back(knownKeys.size(), false);
            for (const std::uint8_t k : order) {
                flags[k] = true;
            }
        }
    }

    [[nodiscard]] std::optional<std::uint8_t> FindKnown(std::string_view key) const {
        for (std::size_t i = 0; i < knownKeys.size(); ++i) {
            if (knownKeys[i] == key) {
                return static_cast<std::uint8_t>(i);
            }
        }
        return std::nullopt;
    }
};

// Judges the text's events against the format as they come and keeps the controls read, in the
// form's own structures. The parse stops at a fault in the JSON itself (with a repeated key and
// a nesting too deep); every other fault is kept, the first one that counts, and reported once
// the whole text has been found to be JSON, as the format's faults come after the JSON's.
class FormReader final : public nlohmann::json_sax<Json> {
public:
    // `bytesRead` counts the bytes of the text the parser has been given so far.
    FormReader(std::span<const ClassSchema> classes, const ObjectMaker& objects,
               const std::size_t& bytesRead)
        : m_classes(classes),
          m_keys(classes),
          m_objects(objects),
          m_bytesRead(bytesRead),
          m_levels(kMaxDepth),
          m_records(m_keys.knownKeys.size()) {}

    bool null() override {
        static_cast<void>(Value(Scalar::Type::kNull));
        return Took();
    }
    bool boolean(bool value) override {
        if (Scalar* target = Value(Scalar::Type::kBoolean)) {
            target->boolean = value;
        }
        return Took();
    }
    bool number_integer(number_integer_t value) override {
        if (Scalar* target = Value(Scalar::Type::kInteger)) {
            target->integer = value;
        }
        return Took();
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (Scalar* target = Value(Scalar::Type::kUnsigned)) {
            target->unsignedInteger = value;
        }
        return Took();
    }
    bool number_float(number_float_t value, const string_t&) override {
        if (Scalar* target = Value(Scalar::Type::kFloat)) {
            target->number = value;
        }
        return Took();
    }
    bool string(string_t& value) override {
        if (Scalar* target = Value(Scalar::Type::kString)) {
            if (value.size() >= kLongString) {
                target->text = std::move(value);
            } else {
                target->text.assign(value);
            }
        }
        return Took();
    }
    bool binary(binary_t&) override { return Refuse("holds binary data, which JSON text cannot"); }
    bool start_object(std::size_t) override { return Open(Scalar::Type::kObject); }
    bool key(string_t& key) override;
    // Takes `key` as the field of an object of `context` that the next value is for.
    // `take`: it may be moved from.
    bool TakeKey(Context context, std::string& key, bool take);
    bool end_object() override;
    bool start_array(std::size_t) override { return Open(Scalar::Type::kList); }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& error) override {
        if (m_bytesRead == 0) {
            return Refuse("is empty");
        }
        // The parser counts the bytes it has read; past the end means the text stopped early.
        return JsonFault(position > m_bytesRead, position - 1, Reason(error.what()));
    }
    // A fault of the JSON that the guard found in the parser's place.
    bool Fault(const detail::TokenFault& fault) {
        return JsonFault(fault.truncated, fault.offset, fault.reason);
    }

    // The result, once the parser has gone through the whole text (`parsed`: without a fault).
    [[nodiscard]] FormParseResult Finish(bool parsed);

private:
    struct Level {
        Context context = Context::kSkip;
        JsonKeySet keys;
    };

    // The record of the control being read.
    struct ControlRecord {
        Scalar name;
        Scalar className;
        Scalar properties;
        std::optional<std::string> unknownField;
        std::optional<std::string> unknownKey;  // the least key of the bag no class has
        std::vector<std::uint8_t> present;      // the known keys of the bag
    };

    [[nodiscard]] Level& Top() { return m_levels[m_depth - 1]; }

    // Where a value now read is kept, or nullptr when nothing of it is; the caller fills it,
    // then calls Took(), which judges a control of the list that is not an object.
    [[nodiscard]] Scalar* Value(Scalar::Type type);
    bool Took();
    [[nodiscard]] Scalar* Target();
    bool Open(Scalar::Type type);
    void StartControl();
    void FinishControl();
    // The control's fault, or an empty text and the control in `control`.
    [[nodiscard]] FaultText ReadControl(FormControl& control);
    [[nodiscard]] std::string ReadValue(PropertyRecord& record, ValueKind kind, std::size_t entry,
                                        Variant& value);
    void Keep(FormControl control);
    // The file is refused whatever comes next: what was read of its controls is let go.
    void Drop();

    // The text is not JSON from the byte at `offset`, or ends before the JSON does.
    bool JsonFault(bool truncated, std::size_t offset, std::string_view reason) {
        if (truncated) {
            return Refuse(Join({"is truncated: the JSON ends early, at byte ",
                                std::to_string(m_bytesRead), " (", reason, ")"}));
        }
        return Refuse(Join({"is not valid JSON: at byte ", std::to_string(offset), ", ", reason}));
    }

    // A fault in the JSON at the point the parse has reached: the parse stops. A repeated key
    // that was recorded without being compared, in an object still open, comes before it.
    bool Refuse(std::string message);
    [[nodiscard]] std::optional<JsonKeySet::Repeat> FindEarliestRepeat();

    std::span<const ClassSchema> m_classes;
    ClassKeys m_keys;
    const ObjectMaker& m_objects;
    const std::size_t& m_bytesRead;
    std::string m_error;  // the fault in the JSON

    std::vector<Level> m_levels;
    std::size_t m_depth = 0;
    Field m_field = Field::kOther;
    std::uint8_t m_knownKey = 0;
    std::uint32_t m_keyCount = 0;

    Scalar m_root;
    Scalar m_format;
    Scalar m_version;
    Scalar m_controls;
    std::optional<std::string> m_unknownField;
    std::optional<FaultText> m_controlFault;  // the first control's fault
    bool m_keepControls = true;               // false once the file is refused anyway
    std::size_t m_controlNumber = 0;          // of the control being read, from 1

    ControlRecord m_control;
    Scalar m_element;                       // a control of the list that is not an object
    std::vector<PropertyRecord> m_records;  // by known key
    ObjectRecord* m_object = nullptr;       // the object value being read

    std::vector<std::vector<FormControl>> m_blocks;
    std::size_t m_keptControls = 0;
    std::vector<LongString> m_longStrings;
};

bool FormReader::key(string_t& key) {
    Level& level = Top();
    if (!level.keys.Add(key, m_keyCount++)) {
        return Refuse(Twice(key));
    }
    // A long key is taken from the parser where it is kept, so that it is not held twice more.
    return TakeKey(level.context, key, key.size() >= kLongString);
}

bool FormReader::TakeKey(Context context, std::string& key, bool take) {
    const auto keepLeast = [&](std::optional<std::string>& least) {
        if (take) {
            KeepLeast(least, std::move(key));
        } else {
            KeepLeast(least, std::string_view(key));
        }
    };
    m_field = Field::kOther;
    switch (context) {
        case Context::kRoot:
            if (key == "format") {
                m_field = Field::kFormat;
            } else if (key == "version") {
                m_field = Field::kVersion;
            } else if (key == "controls") {
                m_field = Field::kControls;
            } else {
                keepLeast(m_unknownField);
                Drop();
            }
            break;
        case Context::kControl:
            if (key == "name") {
                m_field = Field::kName;
            } else if (key == "class") {
                m_field = Field::kClass;
            } else if (key == "properties") {
                m_field = Field::kProperties;
            } else {
                keepLeast(m_control.unknownField);
            }
            break;
        case Context::kProperties:
            if (const std::optional<std::uint8_t> known = m_keys.FindKnown(key)) {
                m_field = Field::kKnownKey;
                m_knownKey = *known;
            } else {
                keepLeast(m_control.unknownKey);
            }
            break;
        case Context::kObjectValue:
            if (key == "name") {
                m_field = Field::kName;
                break;
            }
            if (key == "size") {
                m_field = Field::kSize;
            } else if (key == "bold") {
                m_field = Field::kBold;
            } else if (key == "italic") {
                m_field = Field::kItalic;
            } else {
                keepLeast(m_object->outsideFont);
            }
            break;
        default:
            break;
    }
    return true;
}

Scalar* FormReader::Target() {
    if (m_depth == 0) {
        return &m_root;
    }
    switch (Top().context) {
        case Context::kRoot:
            switch (m_field) {
                case Field::kFormat:
                    return &m_format;
                case Field::kVersion:
                    return &m_version;
                case Field::kControls:
                    return &m_controls;
                default:
                    return nullptr;
            }
        case Context::kControl:
            switch (m_field) {
                case Field::kName:
                    return &m_control.name;
                case Field::kClass:
                    return &m_control.className;
                case Field::kProperties:
                    return &m_control.properties;
                default:
                    return nullptr;
            }
        case Context::kProperties: {
            if (m_field != Field::kKnownKey) {
                return nullptr;
            }
            PropertyRecord& record = m_records[m_knownKey];
            if (!record.present) {
                record.present = true;
                m_control.present.push_back(m_knownKey);
            }
            return &record.value;
        }
        case Context::kObjectValue:
            switch (m_field) {
                case Field::kName:
                    return &m_object->name;
                case Field::kSize:
                    return &m_object->size;
                case Field::kBold:
                    return &m_object->bold;
                case Field::kItalic:
                    return &m_object->italic;
                default:
                    return nullptr;
            }
        default:
            return nullptr;
    }
}

Scalar* FormReader::Value(Scalar::Type type) {
    Scalar* target = nullptr;
    if (m_depth > 0 && Top().context == Context::kControls) {
        // A control that is not an object.
        ++m_controlNumber;
        if (m_keepControls) {
            target = &m_element;
        }
    } else {
        target = Target();
    }
    if (target != nullptr) {
        target->type = type;
    }
    return target;
}

bool FormReader::Took() {
    if (!m_element.Is(Scalar::Type::kAbsent)) {
        m_controlFault = MakeFaultText("control " + std::to_string(m_controlNumber) +
                                       ": must be an object, not " + Describe(m_element));
        m_element.type = Scalar::Type::kAbsent;
        Drop();
    }
    return true;
}

bool FormReader::Open(Scalar::Type type) {
    if (m_depth >= kMaxDepth) {
        return Refuse("is not a form file: it nests objects and lists more than " +
                      std::to_string(kMaxDepth) + " deep");
    }
    const bool isObject = type == Scalar::Type::kObject;
    Context context = Context::kSkip;
    if (m_depth > 0 && Top().context == Context::kControls) {
        ++m_controlNumber;
        if (m_keepControls && !isObject) {
            m_controlFault = MakeFaultText("control " + std::to_string(m_controlNumber) +
                                           ": must be an object, not a list");
            Drop();
        } else if (m_keepControls) {
            context = Context::kControl;
            StartControl();
        }
    } else {
        const Context outer = m_depth > 0 ? Top().context : Context::kSkip;
        const Field field = m_field;
        if (Scalar* target = Target()) {
            target->type = type;
            if (m_depth == 0 && isObject) {
                context = Context::kRoot;
            } else if (outer == Context::kRoot && field == Field::kControls && !isObject) {
                context = Context::kControls;
            } else if (outer == Context::kControl && field == Field::kProperties && isObject) {
                context = Context::kProperties;
            } else if (outer == Context::kProperties && isObject) {
                context = Context::kObjectValue;
                m_object = &m_records[m_knownKey].object;
                *m_object = ObjectRecord();
            }
        }
        if (m_depth == 0 && !isObject) {
            Drop();
        }
        if (outer == Context::kRoot && field == Field::kControls && isObject) {
            Drop();
        }
    }
    Level& level = m_levels[m_depth++];
    level.context = context;
    level.keys.Clear();
    return true;
}

bool FormReader::end_object() {
    Level& level = Top();
    if (level.keys.HasUnchecked()) {
        if (std::optional<JsonKeySet::Repeat> repeat = FindEarliestRepeat()) {
            return Refuse(Twice(repeat->key));
        }
    }
    level.keys.Clear();
    const Context context = level.context;
    --m_depth;
    if (context == Context::kControl) {
        FinishControl();
    }
    return true;
}

std::optional<JsonKeySet::Repeat> FormReader::FindEarliestRepeat() {
    std::optional<JsonKeySet::Repeat> earliest;
    for (std::size_t i = 0; i < m_depth; ++i) {
        std::optional<JsonKeySet::Repeat> repeat = m_levels[i].keys.FindRepeat();
        if (repeat && (!earliest || repeat->sequence < earliest->sequence)) {
            earliest = std::move(repeat);
        }
    }
    return earliest;
}

bool FormReader::Refuse(std::string message) {
    if (m_error.empty()) {
        if (std::optional<JsonKeySet::Repeat> repeat = FindEarliestRepeat()) {
            message = Twice(repeat->key);
        }
        m_error = std::move(message);
    }
    return false;
}

void FormReader::StartControl() {
    for (const std::uint8_t k : m_control.present) {
        m_records[k].present = false;
    }
    m_control.present.clear();
    m_control.name.type = Scalar::Type::kAbsent;
    m_control.className.type = Scalar::Type::kAbsent;
    m_control.properties.type = Scalar::Type::kAbsent;
    m_control.unknownField.reset();
    m_control.unknownKey.reset();
}

void FormReader::FinishControl() {
    if (!m_keepControls) {
        return;
    }
    FormControl control;
    FaultText fault = ReadControl(control);
    if (!fault.empty()) {
        m_controlFault = std::move(fault);
        Drop();
        return;
    }
    Keep(std::move(control));
}

FaultText FormReader::ReadControl(FormControl& control) {
    const std::string number = std::to_string(m_controlNumber);
    Scalar& name = m_control.name;
    if (name.Is(Scalar::Type::kAbsent)) {
        return MakeFaultText("control " + number + ": missing \"name\"");
    }
    if (!name.Is(Scalar::Type::kString)) {
        return MakeFaultText("control " + number + ": \"name\" must be a string, not " +
                             Describe(name));
    }
    // "control N ("NAME"): " and the fault; the control's record goes with it.
    const auto fault = [&](auto&&... parts) {
        return MakeFaultText("control " + number + " (\"", std::move(name.text),
                             "\"): ", std::forward<decltype(parts)>(parts)...);
    };
    if (m_control.unknownField) {
        return fault("unknown field \"", std::move(*m_control.unknownField), "\"");
    }
    Scalar& className = m_control.className;
    if (className.Is(Scalar::Type::kAbsent)) {
        return fault("missing \"class\"");
    }
    if (!className.Is(Scalar::Type::kString)) {
        return fault("\"class\" must be a string, not " + Describe(className));
    }
    const auto schema =
        std::find(m_keys.classNames.begin(), m_keys.classNames.end(), className.text);
    if (schema == m_keys.classNames.end()) {
        return fault("unknown class \"", std::move(className.text), "\"");
    }
    const auto c = static_cast<std::size_t>(schema - m_keys.classNames.begin());
    const Scalar& properties = m_control.properties;
    if (!properties.Is(Scalar::Type::kAbsent) && !properties.Is(Scalar::Type::kObject)) {
        return fault("\"properties\" must be an object, not " + Describe(properties));
    }
    // A bag's keys are judged in the order of their bytes, then its values in the class's order.
    const std::string* known = nullptr;
    for (const std::uint8_t k : m_control.present) {
        if (!m_keys.has[c][k] && (known == nullptr || m_keys.knownKeys[k] < *known)) {
            known = &m_keys.knownKeys[k];
        }
    }
    std::optional<std::string>& unknownKey = m_control.unknownKey;
    if (known != nullptr && (!unknownKey || *known < *unknownKey)) {
        return fault("unknown key \"", *known, "\"");
    }
    if (unknownKey) {
        return fault("unknown key \"", std::move(*unknownKey), "\"");
    }
    control.properties.reserve(m_control.present.size());
    const std::span<const KeySchema> keys = m_classes[c].keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        PropertyRecord& record = m_records[m_keys.known[c][i]];
        if (!record.present) {
            continue;
        }
        Variant value;
        if (std::string wrong = ReadValue(record, keys[i].kind, control.properties.size(), value);
            !wrong.empty()) {
            return fault("\"", m_keys.knownKeys[m_keys.known[c][i]], "\": ", std::move(wrong));
        }
        control.properties.emplace_back(Text(keys[i].key), std::move(value));
    }
    control.className = Text(m_classes[c].className);
    if (name.text.size() >= kLongString) {
        m_longStrings.push_back({m_keptControls, LongString::kName, ValueKind::kString,
                                 std::move(m_control.name.text)});
    } else {
        control.name = Utf8ToText(name.text);
    }
    return {};
}

// An integer within the range of T; floating-point numbers are refused even when whole.
template <class T>
[[nodiscard]] std::string ReadWhole(const Scalar& value, ValueKind kind, Variant& result) {
    if (!value.IsInteger()) {
        return "expected " + KindName(kind) + ", not " + Describe(value);
    }
    const bool fits =
        value.Is(Scalar::Type::kUnsigned)
            ? value.unsignedInteger <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
            : value.integer >= std::numeric_limits<T>::min() &&
                  value.integer <= std::numeric_limits<T>::max();
    if (!fits) {
        return Dump(value) + " is outside the range of " + KindName(kind);
    }
    result = Variant(static_cast<T>(value.Is(Scalar::Type::kUnsigned)
                                        ? static_cast<std::int64_t>(value.unsignedInteger)
                                        : value.integer));
    return {};
}

[[nodiscard]] std::string RequireString(const Scalar& value, std::string_view name) {
    if (value.Is(Scalar::Type::kAbsent)) {
        return "missing " + Quote(name);
    }
    if (!value.Is(Scalar::Type::kString)) {
        return Quote(name) + " must be a string, not " + Describe(value);
    }
    return {};
}

[[nodiscard]] std::string OptionalBoolean(const Scalar& value, std::string_view name,
                                          bool& result) {
    if (value.Is(Scalar::Type::kAbsent)) {
        result = false;
        return {};
    }
    if (!value.Is(Scalar::Type::kBoolean)) {
        return Quote(name) + " must be true or false, not " + Describe(value);
    }
    result = value.boolean;
    return {};
}

std::string FormReader::ReadValue(PropertyRecord& record, ValueKind kind, std::size_t entry,
                                  Variant& result) {
    Scalar& value = record.value;
    const auto expected = [&]() {
        return "expected " + KindName(kind) + ", not " + Describe(value);
    };
    // A long string's text is made later (the control's record lets it go to the form).
    const auto keepLong = [&](std::string& utf8, double size = 0, bool bold = false,
                              bool italic = false) {
        m_longStrings.push_back({m_keptControls, entry, kind, std::move(utf8), size, bold, italic});
    };
    switch (kind) {
        case ValueKind::kInteger:
            return ReadWhole<std::int16_t>(value, kind, result);
        case ValueKind::kLong:
            return ReadWhole<std::int32_t>(value, kind, result);
        case ValueKind::kBoolean:
            if (!value.Is(Scalar::Type::kBoolean)) {
                return expected();
            }
            result = Variant(value.boolean);
            return {};
        case ValueKind::kString:
            if (!value.Is(Scalar::Type::kString)) {
                return expected();
            }
            if (value.text.size() >= kLongString) {
                keepLong(value.text);
                result = Variant(Text());
            } else {
                result = Variant(Utf8ToText(value.text));
            }
            return {};
        case ValueKind::kFont: {
            if (!value.Is(Scalar::Type::kObject)) {
                return expected();
            }
            ObjectRecord& font = record.object;
            if (font.outsideFont) {
                return Join({"unknown field \"", *font.outsideFont, "\""});
            }
            if (std::string fault = RequireString(font.name, "name"); !fault.empty()) {
                return fault;
            }
            if (font.size.Is(Scalar::Type::kAbsent)) {
                return "missing \"size\"";
            }
            if (!font.size.IsNumber() || !std::isfinite(font.size.AsDouble()) ||
                font.size.AsDouble() <= 0) {
                return "\"size\" must be a positive number (in points), not " + Describe(font.size);
            }
            bool bold = false;
            bool italic = false;
            if (std::string fault = OptionalBoolean(font.bold, "bold", bold); !fault.empty()) {
                return fault;
            }
            if (std::string fault = OptionalBoolean(font.italic, "italic", italic);
                !fault.empty()) {
                return fault;
            }
            if (font.name.text.size() >= kLongString) {
                keepLong(font.name.text, font.size.AsDouble(), bold, italic);
                result = Variant(ObjectRef());
            } else {
                result = Variant(ObjectRef(m_objects.MakeFont(Utf8ToText(font.name.text),
                                                              font.size.AsDouble(), bold, italic)));
            }
            return {};
        }
        case ValueKind::kPicture: {
            if (!value.Is(Scalar::Type::kObject)) {
                return expected();
            }
            ObjectRecord& picture = record.object;
            // A picture has a name only: a font's other fields are outside it too.
            std::optional<std::string_view> outside;
            if (picture.outsideFont) {
                outside = *picture.outsideFont;
            }
            for (const auto& [field, value] :
                 {std::pair<std::string_view, const Scalar*>{"bold", &picture.bold},
                  {"italic", &picture.italic},
                  {"size", &picture.size}}) {
                if (!value->Is(Scalar::Type::kAbsent) && (!outside || field < *outside)) {
                    outside = field;
                }
            }
            if (outside) {
                return Join({"unknown field \"", *outside, "\""});
            }
            if (std::string fault = RequireString(picture.name, "name"); !fault.empty()) {
                return fault;
            }
            if (picture.name.text.size() >= kLongString) {
                keepLong(picture.name.text);
                result = Variant(ObjectRef());
            } else {
                result = Variant(ObjectRef(m_objects.MakePicture(Utf8ToText(picture.name.text))));
            }
            return {};
        }
    }
    return "has a kind of value this program cannot read";
}

void FormReader::Keep(FormControl control) {
    if (m_blocks.empty() || m_blocks.back().size() == kControlsPerBlock) {
        m_blocks.emplace_back();
        if (m_blocks.size() > 1) {
            m_blocks.back().reserve(kControlsPerBlock);
        }
    }
    m_blocks.back().push_back(std::move(control));
    ++m_keptControls;
}

void FormReader::Drop() {
    m_keepControls = false;
    std::vector<std::vector<FormControl>>().swap(m_blocks);
    std::vector<LongString>().swap(m_longStrings);
}

FormParseResult FormReader::Finish(bool parsed) {
    const auto refuse = [](std::string message) {
        return FormParseResult{std::nullopt, std::move(message)};
    };
    if (!parsed) {
        return refuse(std::move(m_error));
    }
    if (!m_root.Is(Scalar::Type::kObject)) {
        return refuse("is not a form file: it holds " + Describe(m_root) + ", not an object");
    }
    if (std::string fault = FormatFault(m_format); !fault.empty()) {
        return refuse(std::move(fault));
    }
    if (std::string fault = VersionFault(m_version); !fault.empty()) {
        return refuse(std::move(fault));
    }
    if (m_unknownField) {
        return refuse(Join({"unknown field \"", *m_unknownField, "\""}));
    }
    if (m_controls.Is(Scalar::Type::kAbsent)) {
        return refuse("missing \"controls\"");
    }
    if (!m_controls.Is(Scalar::Type::kList)) {
        return refuse("\"controls\" must be a list, not " + Describe(m_controls));
    }
    if (m_controlFault) {
        return refuse(Join(*m_controlFault));
    }
    Form form;
    if (m_blocks.size() == 1) {
        form.controls = std::move(m_blocks.front());
    } else {
        form.controls.reserve(m_keptControls);
        for (std::vector<FormControl>& block : m_blocks) {
            std::move(block.begin(), block.end(), std::back_inserter(form.controls));
            std::vector<FormControl>().swap(block);
        }
    }
    std::vector<std::vector<FormControl>>().swap(m_blocks);
    for (LongString& s : m_longStrings) {
        FormControl& control = form.controls[s.control];
        if (s.entry == LongString::kName) {
            control.name = Utf8ToText(s.utf8);
        } else if (s.kind == ValueKind::kString) {
            control.properties[s.entry].second = Variant(Utf8ToText(s.utf8));
        } else if (s.kind == ValueKind::kFont) {
            control.properties[s.entry].second = Variant(
                ObjectRef(m_objects.MakeFont(Utf8ToText(s.utf8), s.size, s.bold, s.italic)));
        } else {
            control.properties[s.entry].second =
                Variant(ObjectRef(m_objects.MakePicture(Utf8ToText(s.utf8))));
        }
        std::string().swap(s.utf8);
    }
    return {std::move(form), {}};
}

}  // namespace

namespace {

FormParseResult Read(SourceCursor& cursor, std::span<const ClassSchema> classes,
                     const ObjectMaker& objects) {
    FormReader reader(classes, objects, cursor.GetBytesRead());
    bool parsed = false;
    try {
        parsed = Json::sax_parse(SourceIterator(cursor), SourceIterator(), &reader);
    } catch (const detail::TokenFault& fault) {
        parsed = reader.Fault(fault);
    }
    return reader.Finish(parsed);
}

}  // namespace

FormParseResult ParseForm(std::string_view json, std::span<const ClassSchema> classes,
                          const ObjectMaker& objects) {
    SourceCursor cursor(json);
    return Read(cursor, classes, objects);
}

FormParseResult ParseForm(TextSource& source, std::span<const ClassSchema> classes,
                          const ObjectMaker& objects) {
    SourceCursor cursor(source);
    return Read(cursor, classes, objects);
}

}  // namespace vornel::forms

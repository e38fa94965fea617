// Writing a form file's text, straight from the form: the layout is JSON's as nlohmann writes it
// indented by two spaces, byte for byte, so that files written before read and compare the same.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "forms/form_json.h"
#include "forms/form_json_words.h"

namespace vornel::forms {
namespace {

using detail::KindName;
using detail::Quote;

// A fault of the form that keeps it from being written; caught in WriteForm.
struct Fault {
    // Worded to follow "cannot write ", which WriteForm puts in front.
    std::string message;
};

// Appends the text of a JSON document, one line per field.
class JsonText {
public:
    // Keeps a reference to the caller's string and appends to it, so that string must outlive this
    // object and must not be moved from while writing goes on.
    explicit JsonText(std::string& out) : m_out(out) {}

    // A new line at `depth` levels of indentation, then `"key": `.
    void Key(int depth, std::string_view key) {
        // Commas are left to the caller: every field after the first needs a Char(',') before its
        // Key, since nothing here remembers what was written last.
        NewLine(depth);
        String(key);
        m_out.append(": ", 2);
    }
    // Nesting isn't tracked either. A closing bracket goes one level shallower than the fields it
    // encloses: fields at depth 3 get six spaces, their closing brace at depth 2 gets four.
    void NewLine(int depth) {
        m_out.push_back('\n');
        m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }
    void Raw(std::string_view text) { m_out.append(text); }
    void Char(char c) { m_out.push_back(c); }

    // For integers. A double goes to the overload below, because a non-template function wins over
    // a template that matches equally well.
    template <class Integer>
    void Number(Integer value) {
        // The longest 64-bit integer takes 20 characters with its sign, so the conversion can't
        // run out of room and its error code needs no check. No terminator is written; the length
        // comes from the end pointer.
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
        m_out.append(digits, static_cast<std::size_t>(written.ptr - digits));
    }
    // A finite number as nlohmann's dump writes it (shortest digits that read back, ".0" after a
    // whole one), through the same procedure.
    void Number(double value) {
        // The procedure returns the end of the digits. It can't represent NaN or infinity, so
        // callers must rule those out first, as WriteValue does for a font's size.
        char digits[64];
        m_out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
    }
    void Boolean(bool value) { value ? Raw("true") : Raw("false"); }

    // A string of UTF-8 (keys and names of the format, all plain ASCII).
    void String(std::string_view utf8) {
        m_out.push_back('"');
        for (const char c : utf8) {
            // Going through unsigned char keeps the value within 0 to 255 where char is signed.
            Escaped(static_cast<char16_t>(static_cast<unsigned char>(c)));
        }
        m_out.push_back('"');
    }

    // A text, in UTF-8; half of a surrogate pair is written as U+FFFD.
    void String(TextView text) {
        m_out.push_back('"');
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            // Only this range can hold characters that JSON requires to be escaped; everything
            // above goes out as plain UTF-8 bytes.
            if (c < 0x80) {
                Escaped(c);
            } else if (c < 0x800) {
                // Two bytes, five bits and then six: U+00E9 becomes C3 A9.
                m_out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                m_out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (StartsSurrogatePair(text, i)) {
                // Joins the two halves and steps over the second, so the loop doesn't meet it
                // again as a lone half. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
                // written as F0 9F 98 80.
                const char32_t u = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[++i] - 0xDC00);
                m_out.push_back(static_cast<char>(0xF0 | (u >> 18)));
                m_out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
                m_out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
                m_out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
            } else {
                // Paired halves were taken by the branch above, so a surrogate that gets here
                // stands alone. It is replaced because UTF-8 has no valid form for one; U+FFFD
                // comes out as EF BF BD.
                const char16_t u = c >= 0xD800 && c <= 0xDFFF ? char16_t{0xFFFD} : c;
                m_out.push_back(static_cast<char>(0xE0 | (u >> 12)));
                m_out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
                m_out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
            }
        }
        m_out.push_back('"');
    }

private:
    // An ASCII character inside a string: quotes, backslashes and control characters escaped.
    void Escaped(char16_t c) {
        // These seven have short escapes in JSON. A slash or U+007F needs none and passes through
        // unchanged.
        switch (c) {
            case u'"':
                Raw("\\\"");
                return;
            case u'\\':
                Raw("\\\\");
                return;
            case u'\b':
                Raw("\\b");
                return;
            case u'\f':
                Raw("\\f");
                return;
            case u'\n':
                Raw("\\n");
                return;
            case u'\r':
                Raw("\\r");
                return;
            case u'\t':
                Raw("\\t");
                return;
            default:
                break;
        }
        if (c < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            m_out.append(escape, sizeof escape);
            return;
        }
        m_out.push_back(static_cast<char>(c));
    }

    std::string& m_out;
};

// The result points into the caller's array, or is null when no class has the name. If two entries
// share a name, the first is used.
[[nodiscard]] const ClassSchema* FindClass(std::span<const ClassSchema> classes, TextView name) {
    for (const ClassSchema& schema : classes) {
        if (schema.className == name) {
            return &schema;
        }
    }
    return nullptr;
}

// Tells a reference that holds nothing apart from an object of the wrong type, so that the error
// message can say which it was.
[[nodiscard]] std::string ObjectKindName(const ObjectRef& object) {
    if (!object) {
        return "no object";
    }
    if (dynamic_cast<const Font*>(object.get()) != nullptr) {
        return "a font";
    }
    return dynamic_cast<const Picture*>(object.get()) != nullptr ? "a picture" : "an object";
}

// The names carry their article because WriteValue sets them into the phrase "holds ... where ...
// is stored".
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

// Writes one control, its fields at depth 3 and its keys at depth 4.
class ControlWriter {
public:
    ControlWriter(JsonText& out, std::span<const ClassSchema> classes)
        : m_out(out), m_classes(classes) {}

    // A Fault can leave this halfway through a control, with part of its text already appended;
    // the caller has to discard the whole text then. `number` counts from 1 and serves only the
    // messages.
    void Write(const FormControl& control, std::size_t number) {
        // Set before anything can fail, because Where reads both fields.
        m_control = &control;
        m_number = number;
        const ClassSchema* schema = FindClass(m_classes, control.className);
        if (schema == nullptr) {
            throw Fault{Where() + "unknown class " + Quote(TextToUtf8(control.className))};
        }
        m_out.NewLine(2);
        m_out.Char('{');
        m_out.Key(3, "name");
        m_out.String(control.name);
        m_out.Char(',');
        m_out.Key(3, "class");
        m_out.String(control.className);
        m_out.Char(',');
        m_out.Key(3, "properties");
        // An empty object is closed on the same line, as nlohmann does it; one with entries gets
        // its closing brace on a line of its own.
        if (control.properties.empty()) {
            m_out.Raw("{}");
        } else {
            // Cleared for each control and sized to this class, so that a key's index in the
            // schema is also its index here.
            m_written.assign(schema->keys.size(), false);
            m_out.Char('{');
            bool first = true;
            // Entries keep the order of the bag, not that of the schema.
            for (const auto& [key, value] : control.properties) {
                if (!first) {
                    m_out.Char(',');
                }
                first = false;
                WriteEntry(*schema, key, value);
            }
            m_out.NewLine(3);
            m_out.Char('}');
        }
        m_out.NewLine(2);
        m_out.Char('}');
    }

private:
    // Usable only once Write has set m_control, which is null until then.
    [[nodiscard]] std::string Where() const {
        return "control " + std::to_string(m_number) + " (" + Quote(TextToUtf8(m_control->name)) +
               "): ";
    }

    void WriteEntry(const ClassSchema& schema, const Text& key, const Variant& value) {
        std::size_t index = 0;
        // A linear search; ending at keys.size() means the class doesn't have the key.
        while (index < schema.keys.size() && schema.keys[index].key != key) {
            ++index;
        }
        const std::string keyName = TextToUtf8(key);
        if (index == schema.keys.size()) {
            throw Fault{Where() + "unknown key " + Quote(keyName)};
        }
        // A repeated key would put two fields of the same name into one JSON object, so the form
        // is refused instead.
        if (m_written[index]) {
            throw Fault{Where() + Quote(keyName) + " is in the bag twice"};
        }
        m_written[index] = true;
        m_out.Key(4, keyName);
        WriteValue(value, schema.keys[index].kind, keyName);
    }

    // The schema's kind decides which type is asked of the variant, and a mismatch is refused
    // rather than converted. The kind itself isn't written to the file.
    void WriteValue(const Variant& value, ValueKind kind, const std::string& keyName) {
        // Builds the fault without throwing it, so the message is put together only on a mismatch.
        const auto refuse = [&]() {
            return Fault{Where() + Quote(keyName) + ": holds " + VariantKindName(value) +
                         " where " + KindName(kind) + " is stored"};
        };
        switch (kind) {
            case ValueKind::kInteger:
                if (const auto* v = value.GetIf<std::int16_t>()) {
                    return m_out.Number(*v);
                }
                throw refuse();
            case ValueKind::kLong:
                if (const auto* v = value.GetIf<std::int32_t>()) {
                    return m_out.Number(*v);
                }
                throw refuse();
            case ValueKind::kBoolean:
                if (const auto* v = value.GetIf<bool>()) {
                    return m_out.Boolean(*v);
                }
                throw refuse();
            case ValueKind::kString:
                if (const auto* v = value.GetIf<Text>()) {
                    return m_out.String(TextView(*v));
                }
                throw refuse();
            case ValueKind::kFont: {
                const auto* object = value.GetIf<ObjectRef>();
                // A value that isn't an object, an empty reference and an object other than a font
                // all end as null here and get the same refusal.
                const auto* font =
                    object != nullptr ? dynamic_cast<const Font*>(object->get()) : nullptr;
                if (font == nullptr) {
                    throw refuse();
                }
                // JSON has no form for NaN or infinity. The finiteness test is needed besides the
                // comparison, since NaN <= 0 is false.
                if (!std::isfinite(font->GetSize()) || font->GetSize() <= 0) {
                    throw Fault{Where() + Quote(keyName) +
                                ": holds a font whose size is not a positive number"};
                }
                m_out.Char('{');
                m_out.Key(5, "name");
                m_out.String(TextView(font->GetName()));
                m_out.Char(',');
                m_out.Key(5, "size");
                m_out.Number(font->GetSize());
                m_out.Char(',');
                m_out.Key(5, "bold");
                m_out.Boolean(font->IsBold());
                m_out.Char(',');
                m_out.Key(5, "italic");
                m_out.Boolean(font->IsItalic());
                // Back to the depth of the property's own key, whose value this object is.
                m_out.NewLine(4);
                m_out.Char('}');
                return;
            }
            case ValueKind::kPicture: {
                const auto* object = value.GetIf<ObjectRef>();
                const auto* picture =
                    object != nullptr ? dynamic_cast<const Picture*>(object->get()) : nullptr;
                if (picture == nullptr) {
                    throw refuse();
                }
                m_out.Char('{');
                m_out.Key(5, "name");
                m_out.String(TextView(picture->GetName()));
                m_out.NewLine(4);
                m_out.Char('}');
                return;
            }
        }
        // Reached only by a kind that matches none of the cases above.
        throw refuse();
    }

    JsonText& m_out;
    // Not owned: the schemas must stay alive as long as the writer.
    std::span<const ClassSchema> m_classes;
    const FormControl* m_control = nullptr;
    std::size_t m_number = 0;
    std::vector<bool> m_written;  // which of the class's keys the bag has given
};

}  // namespace

// Gives either the text with an empty message, or no text and a message naming the control at
// fault. Only Fault is turned into a message; other exceptions, such as running out of memory,
// pass to the caller.
FormTextResult WriteForm(const Form& form, std::span<const ClassSchema> classes) {
    std::string text;
    // About what a control with a few keys takes, so that the text is seldom copied as it grows.
    text.reserve(96 + form.controls.size() * 192);
    JsonText out(text);
    out.Char('{');
    out.Key(1, "format");
    out.String(detail::kFormatName);
    out.Char(',');
    out.Key(1, "version");
    out.Number(kFormFormatVersion);
    out.Char(',');
    out.Key(1, "controls");
    // An empty array also stays on one line in nlohmann's layout.
    if (form.controls.empty()) {
        out.Raw("[]");
    } else {
        out.Char('[');
        ControlWriter writer(out, classes);
        try {
            for (std::size_t i = 0; i < form.controls.size(); ++i) {
                if (i > 0) {
                    out.Char(',');
                }
                writer.Write(form.controls[i], i + 1);
            }
        } catch (const Fault& fault) {
            // The half-written text is dropped here, so a caller never receives part of a form.
            return {std::nullopt, "cannot write " + fault.message};
        }
        out.NewLine(1);
        out.Char(']');
    }
    out.NewLine(0);
    out.Char('}');
    // nlohmann's dump ends at the closing brace; the final line end is added separately.
    out.Char('\n');
    // Moving is fine at this point because `out`, which still refers to the string, writes nothing
    // more.
    return {std::move(text), {}};
}

}  // namespace vornel::forms

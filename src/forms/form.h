// A form as its file holds it: each control's container name, class and property bag, and what
// a reader needs to know of the classes it may meet.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "forms/forms_export.h"
#include "platform/object.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel::forms {

// The kinds of value a form file stores under a key, and the Variant each is read into.
enum class ValueKind : std::uint8_t {
    kInteger,  // a 16-bit integer
    kLong,     // a 32-bit integer
    kBoolean,
    kString,
    kFont,     // a font object
    kPicture,  // a picture object
};

// One key a class stores, with the kind of its value.
struct KeySchema {
    TextView key;
    ValueKind kind;
};

// A class of control whose instances a form file may hold, with every key its bag may hold.
struct ClassSchema {
    TextView className;
    std::span<const KeySchema> keys;
};

// A property bag's entries: keys and values, in the order they were written.
using BagEntries = std::vector<std::pair<Text, Variant>>;

struct FormControl {
    Text name;  // the instance's name on its container
    Text className;
    BagEntries properties;
};

// The controls of a form, in the order they were created.
struct Form {
    std::vector<FormControl> controls;
};

// Makes the font and picture objects of a form being read: the container's own kinds.
class VORNEL_FORMS_EXPORT ObjectMaker {
public:
    [[nodiscard]] virtual std::shared_ptr<Font> MakeFont(Text name, double size, bool bold,
                                                         bool italic) const = 0;
    [[nodiscard]] virtual std::shared_ptr<Picture> MakePicture(Text name) const = 0;

protected:
    ~ObjectMaker() = default;
};

}  // namespace vornel::forms

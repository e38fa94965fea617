/*
 * Checks the JSON text of forms in both directions, against fixed texts and complete error
 * messages. WriteForm and ParseForm both take the table of classes, and each gives back either its
 * result or an error string. SampleForm and kSampleText are two views of one form, so the writing
 * and the reading test can each check one direction against a constant. Faulty texts sit in a
 * table that drives a parameterised test; each is read once whole and once through a source that
 * yields single bytes, so the wording must not depend on how the text arrives.
 */
#include "forms/form_json.h"

#include <gtest/gtest.h>
#include <string>

#include "forms/form_test_support.h"

namespace vornel::forms {
namespace {

using testing_support::kGaugeClasses;

// A form with a value of every kind, and the text it is written as.
Form SampleForm() {
    // The keys stand in the order of kGaugeKeys, which is the order ParseForm gives them back in;
    // the reading test compares the entries by index.
    Form form;
    // Each value can show a loss: Colour is five above the lowest 32-bit integer, the caption
    // mixes characters of two and three UTF-8 bytes with quotes and a newline, and 9.75 is exact
    // in binary, so it prints back as 9.75.
    form.controls.push_back({u"Gauge1",
                             u"Gauge",
                             {
                                 {u"Count", Variant(std::int16_t{-7})},
                                 {u"Colour", Variant(std::int32_t{-2147483643})},
                                 {u"Shown", Variant(false)},
                                 {u"Caption", Variant(Text(u"caf\u00e9 \"1\"\n\u20ac"))},
                                 {u"Font", testing_support::MakeFontValue(u"Sans", 9.75, true)},
                                 {u"Icon", testing_support::MakePictureValue(u"arrow")},
                             }});
    // An empty name and an empty bag are both valid. The text spells them out as "" and {} and
    // does not drop the fields.
    form.controls.push_back({u"", u"Gauge", {}});
    return form;
}

// The brace follows the opening of the raw string directly and a newline stands before its end, so
// the expected text has no blank line first and one newline last. Inside it, \" and \n are JSON
// escapes of two characters each, while é and € stand as themselves, so the literal has to be
// encoded as UTF-8.
constexpr std::string_view kSampleText = R"({
  "format": "vornel-form",
  "version": 1,
  "controls": [
    {
      "name": "Gauge1",
      "class": "Gauge",
      "properties": {
        "Count": -7,
        "Colour": -2147483643,
        "Shown": false,
        "Caption": "café \"1\"\n€",
        "Font": {
          "name": "Sans",
          "size": 9.75,
          "bold": true,
          "italic": false
        },
        "Icon": {
          "name": "arrow"
        }
      }
    },
    {
      "name": "",
      "class": "Gauge",
      "properties": {}
    }
  ]
}
)";

TEST(FormJsonTest, WritesEveryKindOfValue) {
    const FormTextResult text = WriteForm(SampleForm(), kGaugeClasses);
    // Has to be an ASSERT: the next line dereferences json, which is empty after a failed write.
    // The streamed error then says why it failed.
    ASSERT_TRUE(text.json) << text.error;
    EXPECT_EQ(*text.json, kSampleText);
}

// Starts from the fixed text and not from the writer's output, so a mistake shared by writer and
// reader cannot cancel itself out. Writing the form that was read must then give the same bytes
// again.
TEST(FormJsonTest, ReadsBackWhatItWrote) {
    HeadlessObjectMaker objects;
    const FormParseResult read = ParseForm(kSampleText, kGaugeClasses, objects);
    ASSERT_TRUE(read.form) << read.error;
    ASSERT_EQ(read.form->controls.size(), 2U);
    const FormControl& gauge = read.form->controls[0];
    EXPECT_EQ(gauge.name, u"Gauge1");
    EXPECT_EQ(gauge.className, u"Gauge");
    // Stops the test if the count is wrong, since the lines below index up to 5.
    ASSERT_EQ(gauge.properties.size(), 6U);
    // Comparing the whole pair checks the key as well. JSON's -7 carries no width; it is the
    // class's kInteger that makes it an int16_t, as kLong makes Colour an int32_t.
    EXPECT_EQ(gauge.properties[0], (std::pair<Text, Variant>{u"Count", Variant(std::int16_t{-7})}));
    EXPECT_EQ(gauge.properties[1].second, Variant(std::int32_t{-2147483643}));
    EXPECT_EQ(gauge.properties[2].second, Variant(false));
    EXPECT_EQ(gauge.properties[3].second, Variant(Text(u"caf\u00e9 \"1\"\n\u20ac")));
    // Objects are compared by what they hold. DescribeObject turns 9.75 into 9.750000 and cuts the
    // trailing zeros; it adds a word for bold and for italic only when they are set, so an italic
    // font would fail here too.
    EXPECT_EQ(testing_support::DescribeObject(gauge.properties[4].second), "font Sans 9.75 bold");
    EXPECT_EQ(testing_support::DescribeObject(gauge.properties[5].second), "picture arrow");
    EXPECT_TRUE(read.form->controls[1].properties.empty());

    const FormTextResult again = WriteForm(*read.form, kGaugeClasses);
    ASSERT_TRUE(again.json) << again.error;
    EXPECT_EQ(*again.json, kSampleText);
}

TEST(FormJsonTest, TakesKeysInTheClassOrderAndLeavesOutWhatTheFileLeavesOut) {
    // Keys in another order, some absent, no "properties" at all in the second control; the
    // format's fields in any order; a byte-order mark and blanks around the text.
    constexpr std::string_view kText =
        "\xEF\xBB\xBF {\"controls\": [{\"properties\": {\"Caption\": \"x\", \"Count\": 3},"
        " \"class\": \"Gauge\", \"name\": \"A\"}, {\"class\": \"Gauge\", \"name\": \"B\"}],"
        " \"version\": 1, \"format\": \"vornel-form\"}\n";
    HeadlessObjectMaker objects;
    const FormParseResult read = ParseForm(kText, kGaugeClasses, objects);
    ASSERT_TRUE(read.form) << read.error;
    ASSERT_EQ(read.form->controls.size(), 2U);
    // The text has Caption before Count, but the bag must have Count first, as kGaugeKeys lists
    // it. Keys the text lacks get no default entry, so there are two entries and not six.
    const BagEntries expected{{u"Count", Variant(std::int16_t{3})}, {u"Caption", Variant(u"x")}};
    EXPECT_EQ(read.form->controls[0].properties, expected);
    EXPECT_EQ(read.form->controls[1].name, u"B");
    // A control without "properties" reads the same as one whose "properties" is an empty object.
    EXPECT_TRUE(read.form->controls[1].properties.empty());
}

// An empty list makes a valid form. Leaving "controls" out altogether is a fault, as the
// NoControls row of kBadTexts shows.
TEST(FormJsonTest, ReadsAFormWithoutControls) {
    HeadlessObjectMaker objects;
    const FormParseResult read = ParseForm(
        R"({"format": "vornel-form", "version": 1, "controls": []})", kGaugeClasses, objects);
    ASSERT_TRUE(read.form) << read.error;
    EXPECT_TRUE(read.form->controls.empty());
}

// One faulty text with the error it must give.
struct BadText {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Owned, since many rows join it together at run time. The parameter also keeps it alive while
    // ByteSource looks into it.
    std::string text;
    // The complete error, compared for equality. Part of it is the JSON library's own wording in
    // the syntax rows, so a change there shows up here as well.
    std::string message;
};

// A control of class Gauge whose properties are `properties`, in a valid form.
std::string WithProperties(const std::string& properties) {
    // The argument is the inside of the object, without its braces. The closing }}]} ends the
    // properties, the control, the list and the form, in that order. The control is the first in
    // the list and is named G, hence the control 1 ("G") that starts the messages of these rows.
    return R"({"format": "vornel-form", "version": 1, "controls": [{"name": "G", "class": "Gauge", "properties": {)" +
           properties + "}}]}";
}

std::string WithVersion(const std::string& version) {
    // The version goes in as raw JSON, so a row can pass 2, -1 or 1.0, or the string "1" by
    // bringing its own quotes.
    return R"({"format": "vornel-form", "version": )" + version + R"(, "controls": []})";
}

// `count` keys "k0", "k1"... with the value 0, joined by commas.
std::string ManyKeys(int count) {
    // Gives no braces, so a row can add more members after the keys: ManyKeys(2) is "k0": 0, "k1":
    // 0. With the 40 the rows ask for, the keys run from k0 to k39, and a further key of one of
    // those names is a repeat.
    std::string keys;
    for (int i = 0; i < count; ++i) {
        keys += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": 0";
    }
    return keys;
}

// A syntax fault names the last byte read: in {"format": nope} the n is byte 11, and the o that
// breaks null is byte 12. A truncated text gives its own length, 53 for the 53 bytes of Truncated.
// Nesting may go 16 deep: TooDeep opens 17 lists, and RepeatBeforeNestingTooDeep reaches 17 with
// one object and 16 lists. In InnerRepeatBeforeAnOuterOne the inner k5 is named because it comes
// before the outer k6, although the outer object has as many keys.
const BadText kBadTexts[] = {
    // Not JSON, or not all of it: the byte offset counts from 0.
    {"Empty", "", "is empty"},
    {"OnlyBlanks", " \n",
     "is truncated: the JSON ends early, at byte 2 (syntax error while parsing value - unexpected "
     "end of input; expected '[', '{', or a literal)"},
    {"Truncated", R"({"format": "vornel-form", "version": 1, "controls": [)",
     "is truncated: the JSON ends early, at byte 53 (syntax error while parsing value - unexpected "
     "end of input; expected '[', '{', or a literal)"},
    {"TruncatedInAString", R"({"format": "vorn)",
     "is truncated: the JSON ends early, at byte 16 (syntax error while parsing value - invalid "
     "string: missing closing quote; last read: '\"vorn')"},
    // "no" is where the text stops being the literal null.
    {"BadLiteral", R"({"format": nope})",
     "is not valid JSON: at byte 12, syntax error while parsing value - invalid literal; last "
     "read: '\"format\": no'"},
    {"TrailingText", R"({} {})",
     "is not valid JSON: at byte 3, syntax error while parsing value - unexpected '{'; expected "
     "end of input"},
    {"InvalidUtf8", "{\"format\": \"\xFF\"}",
     "is not valid JSON: at byte 12, syntax error while parsing value - invalid string: ill-formed "
     "UTF-8 byte; last read: '\"\xFF'"},
    {"NumberTooLarge", R"({"version": 1e400})",
     "is not valid JSON: at byte 16, number overflow parsing '1e400'"},
    {"RepeatedKey", R"({"version": 1, "version": 1})",
     "has the key \"version\" twice in one object"},
    {"TooDeep", std::string(17, '['),
     "is not a form file: it nests objects and lists more than 16 deep"},
    // Past its first few keys, an object's repeats are looked for when it ends or the reading
    // stops; the first repeat in the text is still the one named, before any later fault.
    {"RepeatAmongManyKeys", "{" + ManyKeys(40) + R"(, "k3": 1, "k2": 1})",
     "has the key \"k3\" twice in one object"},
    {"RepeatBeforeASyntaxError", "{" + ManyKeys(40) + R"(, "k39": 1, "x": nope})",
     "has the key \"k39\" twice in one object"},
    {"RepeatBeforeNestingTooDeep",
     "{" + ManyKeys(40) + R"(, "k0": 1, "x": )" + std::string(16, '['),
     "has the key \"k0\" twice in one object"},
    {"OuterRepeatBeforeAnInnerOne", "{" + ManyKeys(40) + R"(, "k1": {"a": 1, "a": 2}})",
     "has the key \"k1\" twice in one object"},
    {"LongKeyRepeated",
     "{\"" + std::string(5000, 'x') + "\": 1, \"" + std::string(5000, 'x') + "\": 2}",
     "has the key \"" + std::string(5000, 'x') + "\" twice in one object"},
    {"LongKeyRepeatedAmongMany",
     "{\"" + std::string(5000, 'x') + "\": 1, " + ManyKeys(40) + ", \"" + std::string(5000, 'x') +
         "\": 2}",
     "has the key \"" + std::string(5000, 'x') + "\" twice in one object"},
    {"InnerRepeatBeforeAnOuterOne",
     "{" + ManyKeys(40) + R"(, "x": {)" + ManyKeys(40) + R"(, "k5": 1}, "k6": 1})",
     "has the key \"k5\" twice in one object"},

    // JSON, but not a form file of a version this program reads.
    {"NotAnObject", "[]", "is not a form file: it holds a list, not an object"},
    {"NoFormat", R"({"version": 1, "controls": []})",
     "is not a form file: its \"format\" must be \"vornel-form\""},
    {"OtherFormat", R"({"format": "other", "version": 1, "controls": []})",
     "is not a form file: its \"format\" must be \"vornel-form\""},
    {"NoVersion", R"({"format": "vornel-form", "controls": []})",
     "is not a form file: it has no \"version\""},
    {"NewerVersion", WithVersion("2"),
     "was written by a newer version of the form format (version 2); this program reads version 1"},
    {"FarNewerVersion", WithVersion("18446744073709551615"),
     "was written by a newer version of the form format (version 18446744073709551615); this "
     "program reads version 1"},
    {"VersionZero", WithVersion("0"), "has an unknown form format version: 0"},
    {"NegativeVersion", WithVersion("-1"), "has an unknown form format version: -1"},
    {"VersionAsText", WithVersion("\"1\""),
     "has a \"version\" that is not a whole number: a string"},
    {"VersionWithFraction", WithVersion("1.0"),
     "has a \"version\" that is not a whole number: the number 1.0"},
    {"UnknownTopField", R"({"format": "vornel-form", "version": 1, "controls": [], "extra": 0})",
     "unknown field \"extra\""},
    {"NoControls", R"({"format": "vornel-form", "version": 1})", "missing \"controls\""},
    {"ControlsNotAList", R"({"format": "vornel-form", "version": 1, "controls": {}})",
     "\"controls\" must be a list, not an object"},

    // Controls.
    {"ControlNotAnObject",
     R"({"format": "vornel-form", "version": 1, "controls": [{"name": "A", "class": "Gauge"}, 5]})",
     "control 2: must be an object, not the number 5"},
    {"NoName", R"({"format": "vornel-form", "version": 1, "controls": [{"class": "Gauge"}]})",
     "control 1: missing \"name\""},
    {"NameNotAString",
     R"({"format": "vornel-form", "version": 1, "controls": [{"name": null, "class": "Gauge"}]})",
     "control 1: \"name\" must be a string, not null"},
    {"NoClass", R"({"format": "vornel-form", "version": 1, "controls": [{"name": "A"}]})",
     "control 1 (\"A\"): missing \"class\""},
    {"UnknownClass",
     R"({"format": "vornel-form", "version": 1, "controls": [{"name": "A", "class": "Dial"}]})",
     "control 1 (\"A\"): unknown class \"Dial\""},
    {"UnknownControlField",
     R"({"format": "vornel-form", "version": 1, "controls": [{"name": "A", "class": "Gauge", "left": 0}]})",
     "control 1 (\"A\"): unknown field \"left\""},
    {"PropertiesNotAnObject",
     R"({"format": "vornel-form", "version": 1, "controls": [{"name": "G", "class": "Gauge", "properties": []}]})",
     "control 1 (\"G\"): \"properties\" must be an object, not a list"},

    // Keys and the kinds of their values.
    {"UnknownKey", WithProperties(R"("Count": 1, "Colour2": 1)"),
     "control 1 (\"G\"): unknown key \"Colour2\""},
    {"KeyOfAnotherCase", WithProperties(R"("count": 1)"),
     "control 1 (\"G\"): unknown key \"count\""},
    {"IntegerAsText", WithProperties(R"("Count": "5")"),
     "control 1 (\"G\"): \"Count\": expected a 16-bit integer (-32768 to 32767), not a string"},
    {"IntegerWithFraction", WithProperties(R"("Count": 5.0)"),
     "control 1 (\"G\"): \"Count\": expected a 16-bit integer (-32768 to 32767), not the number "
     "5.0"},
    {"IntegerTooLarge", WithProperties(R"("Count": 32768)"),
     "control 1 (\"G\"): \"Count\": 32768 is outside the range of a 16-bit integer (-32768 to "
     "32767)"},
    {"IntegerTooSmall", WithProperties(R"("Count": -32769)"),
     "control 1 (\"G\"): \"Count\": -32769 is outside the range of a 16-bit integer (-32768 to "
     "32767)"},
    {"LongTooLarge", WithProperties(R"("Colour": 2147483648)"),
     "control 1 (\"G\"): \"Colour\": 2147483648 is outside the range of a 32-bit integer "
     "(-2147483648 to 2147483647)"},
    {"LongFarTooLarge", WithProperties(R"("Colour": 123456789012345678901234567890)"),
     "control 1 (\"G\"): \"Colour\": expected a 32-bit integer (-2147483648 to 2147483647), not "
     "the number 1.2345678901234568e+29"},
    {"BooleanAsNumber", WithProperties(R"("Shown": -1)"),
     "control 1 (\"G\"): \"Shown\": expected true or false, not the number -1"},
    {"StringAsNumber", WithProperties(R"("Caption": 5)"),
     "control 1 (\"G\"): \"Caption\": expected a string, not the number 5"},
    {"FontAsText", WithProperties(R"("Font": "Sans")"),
     "control 1 (\"G\"): \"Font\": expected a font {\"name\", \"size\", \"bold\", \"italic\"}, not "
     "a string"},
    {"FontWithoutSize", WithProperties(R"("Font": {"name": "Sans"})"),
     "control 1 (\"G\"): \"Font\": missing \"size\""},
    {"FontOfSizeZero", WithProperties(R"("Font": {"name": "Sans", "size": 0})"),
     "control 1 (\"G\"): \"Font\": \"size\" must be a positive number (in points), not the number "
     "0"},
    {"FontBoldAsText", WithProperties(R"("Font": {"name": "Sans", "size": 8, "bold": "yes"})"),
     "control 1 (\"G\"): \"Font\": \"bold\" must be true or false, not a string"},
    {"FontWithUnknownField", WithProperties(R"("Font": {"name": "Sans", "size": 8, "colour": 1})"),
     "control 1 (\"G\"): \"Font\": unknown field \"colour\""},
    {"PictureWithoutName", WithProperties(R"("Icon": {})"),
     "control 1 (\"G\"): \"Icon\": missing \"name\""},
};

// Has no state of its own; TEST_P needs a fixture of this kind so that the test can reach its row
// through GetParam.
class BadFormTextTest : public testing::TestWithParam<BadText> {};

// Gives its text a byte at a time.
class ByteSource final : public TextSource {
public:
    // Only a view is kept, so the text must outlive the source.
    explicit ByteSource(std::string_view text) : m_text(text) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        // Zero comes back once the text is used up, and again on each later call. A size of zero
        // is caught here too, because the write to buffer[0] needs room for a byte.
        if (m_text.empty() || size == 0) {
            return 0;
        }
        // One byte is handed over however large the buffer is, so tokens, escapes and multi-byte
        // characters all get split between calls.
        buffer[0] = m_text.front();
        m_text.remove_prefix(1);
        return 1;
    }

private:
    std::string_view m_text;
};

TEST_P(BadFormTextTest, IsRefusedWithItsFault) {
    HeadlessObjectMaker objects;
    // This call gets the text at once; the one further down pulls the same text from a source. The
    // two must fail alike.
    const FormParseResult read = ParseForm(GetParam().text, kGaugeClasses, objects);
    // A refused text gives no form at all, not the controls read before the fault.
    EXPECT_FALSE(read.form);
    EXPECT_EQ(read.error, GetParam().message);

    // Read in pieces, the text gives the same message, byte offsets included.
    ByteSource source(GetParam().text);
    const FormParseResult pieces = ParseForm(source, kGaugeClasses, objects);
    EXPECT_FALSE(pieces.form);
    EXPECT_EQ(pieces.error, GetParam().message);
}

// The function names each test after its row, for example
// Texts/BadFormTextTest.IsRefusedWithItsFault/Empty, where the default would be a number.
INSTANTIATE_TEST_SUITE_P(Texts, BadFormTextTest, testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault in a long token: the message quotes the token cut, read whole or in pieces.
TEST(FormJsonTest, QuotesALongFaultyTokenCut) {
    // The faulty \x01 is the last byte, so its offset is text.size() - 1. The token is the opening
    // quote, 10000 times n and the \x01, which makes 10002 bytes. The quote in the message keeps
    // the first 32 and the last 32, and 10002 - 64 gives the 9938 bytes reported as cut.
    const std::string text = R"({"format": "vornel-form", "version": 1, "controls": [{"name": ")" +
                             std::string(10000, 'n') + "\x01";
    const std::string message = "is not valid JSON: at byte " + std::to_string(text.size() - 1) +
                                ", syntax error while parsing value - invalid string: control "
                                "character U+0001 (SOH) must be escaped to \\u0001; last read: "
                                "'\"" +
                                std::string(31, 'n') + "<9938 bytes>" + std::string(31, 'n') +
                                "<U+0001>'";
    HeadlessObjectMaker objects;
    EXPECT_EQ(ParseForm(text, kGaugeClasses, objects).error, message);
    ByteSource source(text);
    EXPECT_EQ(ParseForm(source, kGaugeClasses, objects).error, message);
}

TEST(FormJsonTest, WritesTextsAsUtf8EscapingWhatJsonMust) {
    Form form;
    form.controls.push_back({u"\U0001F600 \xD800",
                             u"Gauge",
                             {{u"Caption", Variant(Text(u"\b\f\r\t\x01\x1F\x7F\\/"))}}});
    const FormTextResult text = WriteForm(form, kGaugeClasses);
    ASSERT_TRUE(text.json) << text.error;
    // A surrogate pair is one character of four bytes; half of one is U+FFFD.
    EXPECT_NE(text.json->find("\"name\": \"\xF0\x9F\x98\x80 \xEF\xBF\xBD\""), std::string::npos);
    EXPECT_NE(text.json->find(R"("Caption": "\b\f\r\t\u0001\u001f)"
                              "\x7F"
                              R"(\\/")"),
              std::string::npos);
}

TEST(FormJsonTest, ReadsBackStringsOfAMillionCharacters) {
    // Strings this long are made into texts once the whole text has been read.
    const Text longText(std::size_t{1} << 20, u'\u00e9');
    Form form;
    // A short caption ahead of the long strings. It is looked at last, to see that filling in the
    // long ones left it alone.
    form.controls.push_back({u"A", u"Gauge", {{u"Caption", Variant(u"short")}}});
    // The added ! and ? make the caption and the picture's name differ from each other and from
    // the control's name, so a text put in the wrong one of these places would show.
    form.controls.push_back({longText,
                             u"Gauge",
                             {{u"Caption", Variant(longText + u"!")},
                              {u"Font", testing_support::MakeFontValue(longText, 8)},
                              {u"Icon", testing_support::MakePictureValue(longText + u"?")}}});
    const FormTextResult text = WriteForm(form, kGaugeClasses);
    ASSERT_TRUE(text.json) << text.error;
    HeadlessObjectMaker objects;
    const FormParseResult read = ParseForm(*text.json, kGaugeClasses, objects);
    ASSERT_TRUE(read.form) << read.error;
    ASSERT_EQ(read.form->controls.size(), 2U);
    const FormControl& control = read.form->controls[1];
    EXPECT_EQ(control.name, longText);
    ASSERT_EQ(control.properties.size(), 3U);
    EXPECT_EQ(control.properties[0].second, Variant(longText + u"!"));
    // The bag holds only Caption, Font and Icon, in class order, so the font is at index 1 here
    // and not at 4 as in SampleForm. A cast to a reference throws std::bad_cast for an object of
    // another class, which fails the test.
    const auto& font = dynamic_cast<const Font&>(*control.properties[1].second.Get<ObjectRef>());
    EXPECT_EQ(font.GetName(), longText);
    const auto& icon = dynamic_cast<const Picture&>(*control.properties[2].second.Get<ObjectRef>());
    EXPECT_EQ(icon.GetName(), longText + u"?");
    EXPECT_EQ(read.form->controls[0].properties[0].second, Variant(u"short"));
}

TEST(FormJsonTest, RefusesToWriteWhatCouldNotBeReadBack) {
    // In WrongWidth the value 1 would fit in 16 bits and is still refused for being a Long, so the
    // kind of a value counts and not just its range. NoFont has the right kind of Variant, an
    // object reference, but with nothing in it, and that is told apart from an object of the wrong
    // class.
    const struct {
        const char* name;
        FormControl control;
        std::string message;
    } cases[] = {
        {"UnknownClass",
         {u"D", u"Dial", {}},
         "cannot write control 1 (\"D\"): unknown class \"Dial\""},
        {"UnknownKey",
         {u"G", u"Gauge", {{u"Size", Variant(std::int16_t{1})}}},
         "cannot write control 1 (\"G\"): unknown key \"Size\""},
        {"WrongWidth",
         {u"G", u"Gauge", {{u"Count", Variant(std::int32_t{1})}}},
         "cannot write control 1 (\"G\"): \"Count\": holds a Long where a 16-bit integer "
         "(-32768 to 32767) is stored"},
        {"NotAFont",
         {u"G", u"Gauge", {{u"Font", testing_support::MakePictureValue(u"arrow")}}},
         "cannot write control 1 (\"G\"): \"Font\": holds a picture where a font {\"name\", "
         "\"size\", \"bold\", \"italic\"} is stored"},
        {"NoFont",
         {u"G", u"Gauge", {{u"Font", Variant(ObjectRef())}}},
         "cannot write control 1 (\"G\"): \"Font\": holds no object where a font {\"name\", "
         "\"size\", \"bold\", \"italic\"} is stored"},
        {"KeyTwice",
         {u"G", u"Gauge", {{u"Shown", Variant(true)}, {u"Shown", Variant(false)}}},
         "cannot write control 1 (\"G\"): \"Shown\" is in the bag twice"},
    };
    for (const auto& row : cases) {
        // Names the row in a failure, since all rows share the assertions below.
        SCOPED_TRACE(row.name);
        Form form;
        form.controls.push_back(row.control);
        const FormTextResult text = WriteForm(form, kGaugeClasses);
        // A failed write hands out no text, not even the part before the fault.
        EXPECT_FALSE(text.json);
        EXPECT_EQ(text.error, row.message);
    }
}

}  // namespace
}  // namespace vornel::forms

/*
 * Turns the library's description into IDL text by appending lines to a single string buffer. The
 * library header and its attributes come first, then forward declarations of the interfaces, then
 * each described type through the Type overload that matches it. The description gives only the
 * outline of the interfaces: their entries come from the control's own member and event tables, so
 * a change to those tables shows up in the text. Output order is table order throughout, which
 * keeps the text stable for comparison. A Writer serves for one text: Library fills the buffer,
 * then Take moves it out.
 */
#include "library/idl_writer.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "control/event_table.h"
#include "control/property_table.h"
#include "library/type_description.h"

namespace vornel::library {
namespace {

// The description's writer: one function per kind of type, each appending its lines.
class Writer {
public:
    std::string Take() { return std::move(m_text); }

    void Library(const LibraryDescription& library) {
        Line("// " + Utf8(library.name) + " " + Version(library) +
             ": the published description of the control library.");
        Line("[");
        Line("  uuid(" + Uuid(library.id) + "),");
        Line("  version(" + Version(library) + "),");
        Line("  helpstring(" + Quote(library.helpString) + "),");
        // The comma depends on the flag because control, when present, is the last attribute of
        // the block; without it lcid closes the list.
        Line("  lcid(" + Hex(library.locale, 4) + ")" +
             (HasFlag(library.flags, TypeFlag::kControl) ? "," : ""));
        if (HasFlag(library.flags, TypeFlag::kControl)) {
            Line("  control");
        }
        Line("]");
        Line("library " + Utf8(library.name));
        Line("{");
        Line("    importlib(\"stdole2.tlb\");");
        Line("");
        // A first pass declares the interfaces by name, so that the types below can refer to one
        // another whatever their order. get_if gives null for classes, aliases and enumerations,
        // which are skipped here.
        for (const TypeDescription& type : GetTypes()) {
            if (const auto* interface = std::get_if<InterfaceDescription>(&type)) {
                Line("    " + std::string(interface->events ? "dispinterface " : "interface ") +
                     Utf8(interface->name) + ";");
            }
        }
        for (const TypeDescription& type : GetTypes()) {
            Line("");
            // The generic lambda lets overload resolution choose the Type function, so a new
            // alternative in TypeDescription needs its own overload before this compiles.
            std::visit([this](const auto& described) { Type(described); }, type);
        }
        Line("};");
    }

private:
    // The events flag decides the form: a dispinterface filled from the event table, or an odl
    // interface deriving from IDispatch. In the second form, content other than kMembers leaves
    // the body empty.
    void Type(const InterfaceDescription& interface) {
        Line("    [");
        std::vector<std::string> attributes;
        if (!interface.events) {
            attributes.emplace_back("odl");
        }
        attributes.emplace_back("uuid(" + Uuid(interface.id) + ")");
        AddTypeFlags(interface.flags, attributes);
        Attributes(attributes, "      ");
        Line("    ]");
        if (interface.events) {
            Line("    dispinterface " + Utf8(interface.name) + " {");
            // The event interface publishes no properties, but the heading is still written ahead
            // of the methods, as the dispinterface syntax has both sections.
            Line("        properties:");
            Line("        methods:");
            Events();
        } else {
            Line("    interface " + Utf8(interface.name) + " : IDispatch {");
            if (interface.content == InterfaceContent::kMembers) {
                Members();
            }
        }
        Line("    };");
    }

    void Type(const ClassDescription& described) {
        Line("    [");
        std::vector<std::string> attributes{"uuid(" + Uuid(described.id) + ")"};
        // The control flag is tested here because AddTypeFlags has no entry for it; the class's
        // other flags are not written.
        if (HasFlag(described.flags, TypeFlag::kControl)) {
            attributes.emplace_back("control");
        }
        attributes.emplace_back("noncreatable");
        Attributes(attributes, "      ");
        Line("    ]");
        Line("    coclass " + Utf8(described.name) + " {");
        Line("        [default] interface " + Utf8(described.defaultInterface) + ";");
        if (!described.defaultSource.empty()) {
            Line("        [default, source] dispinterface " + Utf8(described.defaultSource) + ";");
        }
        Line("    };");
        // The pages have no place in the coclass body, so they follow it as an IDL comment: two
        // pages A and B give "A, B", and an empty list gives no line.
        if (!described.propertyPages.empty()) {
            std::string pages;
            for (const TextView page : described.propertyPages) {
                pages += (pages.empty() ? "" : ", ") + Utf8(page);
            }
            Line("    // property pages: " + pages);
        }
    }

    void Type(const AliasDescription& alias) {
        std::vector<std::string> attributes{"uuid(" + Uuid(alias.id) + ")"};
        AddTypeFlags(alias.flags, attributes);
        std::string joined;
        // Joined by hand, not with Bracketed, because the typedef continues on the same line after
        // the bracket and Bracketed ends its line.
        for (const std::string& attribute : attributes) {
            joined += (joined.empty() ? "" : ", ") + attribute;
        }
        Line("    typedef [" + joined + "] " + Utf8(alias.target) + " " + Utf8(alias.name) + ";");
    }

    void Type(const EnumDescription& enumeration) {
        Line("    typedef enum {");
        for (std::size_t i = 0; i < enumeration.constants.size(); ++i) {
            const EnumConstant& constant = enumeration.constants[i];
            // The help string repeats the constant's own name: a constant ebYes of -1 gives
            // [helpstring("ebYes")] ebYes = -1. The comma is left off the last constant.
            Line("        [helpstring(" + Quote(constant.name) + ")] " + Utf8(constant.name) +
                 " = " + std::to_string(constant.value) +
                 (i + 1 < enumeration.constants.size() ? "," : ""));
        }
        Line("    } " + Utf8(enumeration.name) + ";");
    }

    // The dual interface's entries, in the table's order: each property's read before its
    // write.
    void Members() {
        // The namespace must be spelled out: inside the class a plain Members() would name this
        // function instead of the table.
        for (const MemberRow& member : vornel::Members()) {
            Binding(member);
            if (member.IsMethod()) {
                Method(member);
                continue;
            }
            // A row that is not a method is taken to be readable, so its propget comes without a
            // test of its access. The star makes the type an out pointer; Font, already
            // IFontDisp*, reads as IFontDisp**.
            Entry(member, "propget", "[out, retval] " + TypeName(member.type) + "*");
            // At most one write entry follows. Let is tested before set, values being assigned
            // with propput and objects with propputref; a row allowing neither is read-only and
            // ends with its propget.
            if (member.Allows(Access::kLet)) {
                Entry(member, "propput", "[in] " + TypeName(member.value.type));
            } else if (member.Allows(Access::kSet)) {
                Entry(member, "propputref", "[in] " + TypeName(member.value.type));
            }
        }
    }

    // The property browser's page and category of a member, as a comment: they are read from
    // the control, not from the type library.
    void Binding(const MemberRow& member) {
        std::string binding;
        if (member.page != PropertyPage::kNone) {
            binding = "page " + PageName(member.page);
        }
        if (!member.category.empty()) {
            // One operand has to be a std::string, since two character pointers cannot be added. A
            // member with both parts gives, for example, page Text, category "X"; one with neither
            // gets no line.
            binding +=
                (binding.empty() ? "" : ", ") + std::string("category ") + Quote(member.category);
        }
        if (!binding.empty()) {
            Line("        // " + binding);
        }
    }

    void Method(const MemberRow& member) {
        std::string parameters;
        // The row describes its argument in member.value, which is meaningful here only when the
        // arity is 1.
        if (member.arity == 1) {
            parameters = "[in] " + TypeName(member.value.type) + " " + Utf8(member.value.name);
        }
        // The return value goes after the argument because IDL requires the retval parameter to be
        // last. A method of type kNone has none.
        if (member.type != PublishedType::kNone) {
            parameters += (parameters.empty() ? "" : ", ") + std::string("[out, retval] ") +
                          TypeName(member.type) + "*";
        }
        Entry(member, "", parameters);
    }

    // Writes one entry as an attribute line and a signature line. A property's read and write both
    // pass through here with the same row, so they share DISPID, help string and flags and differ
    // only in kind and parameters. Methods pass an empty kind, which adds no attribute.
    void Entry(const MemberRow& member, std::string_view kind, const std::string& parameters) {
        std::vector<std::string> attributes{"id(" + Hex(member.dispId, 8) + ")"};
        if (!kind.empty()) {
            attributes.emplace_back(kind);
        }
        if (!member.helpString.empty()) {
            attributes.push_back("helpstring(" + Quote(member.helpString) + ")");
        }
        if (member.Has(MemberFlag::kHidden)) {
            attributes.emplace_back("hidden");
        }
        if (member.Has(MemberFlag::kBindable)) {
            attributes.emplace_back("bindable");
        }
        if (member.Has(MemberFlag::kDefaultBind)) {
            attributes.emplace_back("defaultbind");
        }
        if (member.Has(MemberFlag::kUiDefault)) {
            attributes.emplace_back("uidefault");
        }
        Bracketed(attributes, "        ");
        Line("        HRESULT " + Utf8(member.name) + "(" + parameters + ");");
    }

    void Events() {
        for (const EventRow& event : vornel::Events()) {
            // An event that is not raised is still declared, with its DISPID and parameters; only
            // this remark sets it apart.
            if (!event.raised) {
                Line("            // never raised");
            }
            std::vector<std::string> attributes{"id(" + Hex(event.dispId, 8) + ")"};
            if (!event.helpString.empty()) {
                attributes.push_back("helpstring(" + Quote(event.helpString) + ")");
            }
            Bracketed(attributes, "            ");
            std::string parameters;
            // Each parameter is an in/out pointer because event arguments travel by reference: the
            // control reads back what a handler leaves in them.
            for (const Parameter& parameter : event.parameters) {
                parameters += (parameters.empty() ? "" : ", ") + std::string("[in, out] ") +
                              TypeName(parameter.type) + "* " + Utf8(parameter.name);
            }
            Line("            void " + Utf8(event.name) + "(" + parameters + ");");
        }
    }

    static void AddTypeFlags(std::uint8_t flags, std::vector<std::string>& attributes) {
        // The order of this table is the order of the attributes in the text, whatever the flags'
        // bit values. kControl is left out because its callers write that attribute themselves.
        constexpr std::pair<TypeFlag, std::string_view> kNames[] = {
            {TypeFlag::kHidden, "hidden"},
            {TypeFlag::kDual, "dual"},
            {TypeFlag::kNonExtensible, "nonextensible"},
            {TypeFlag::kOleAutomation, "oleautomation"},
        };
        for (const auto& [flag, name] : kNames) {
            if (HasFlag(flags, flag)) {
                attributes.emplace_back(name);
            }
        }
    }

    // One attribute a line, as a type's attributes are written.
    void Attributes(const std::vector<std::string>& attributes, std::string_view indent) {
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            Line(std::string(indent) + attributes[i] + (i + 1 < attributes.size() ? "," : ""));
        }
    }

    // All on one line in brackets, as a member's attributes are written.
    void Bracketed(const std::vector<std::string>& attributes, std::string_view indent) {
        std::string line(indent);
        line += "[";
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            line += (i == 0 ? "" : ", ") + attributes[i];
        }
        Line(line + "]");
    }

    static std::string TypeName(PublishedType type) {
        // There is no default case, so a compiler that checks enum switches can point out a new
        // type that has no name here. Object types include their own star, to which callers add
        // another for an out parameter.
        switch (type) {
            case PublishedType::kNone:
                return "void";
            case PublishedType::kInteger:
                return "short";
            case PublishedType::kLong:
                return "long";
            case PublishedType::kSingle:
                return "single";
            case PublishedType::kBoolean:
                return "VARIANT_BOOL";
            case PublishedType::kString:
                return "BSTR";
            case PublishedType::kVariant:
                return "VARIANT";
            case PublishedType::kOleColor:
                return "OLE_COLOR";
            case PublishedType::kFont:
                return "IFontDisp*";
            case PublishedType::kPicture:
                return "IPictureDisp*";
            case PublishedType::kDataObject:
                return "DataObject*";
            case PublishedType::kMoney:
                return "Money";
            case PublishedType::kSignedConstants:
                return "SignedConstants";
        }
        return "void";
    }

    static std::string PageName(PropertyPage page) {
        switch (page) {
            case PropertyPage::kNone:
                return "";
            case PropertyPage::kText:
                return "Text";
            case PropertyPage::kStandardColor:
                return "StandardColor";
            case PropertyPage::kStandardFont:
                return "StandardFont";
            case PropertyPage::kStandardPicture:
                return "StandardPicture";
        }
        return "";
    }

    static std::string Utf8(TextView text) { return TextToUtf8(text); }

    static std::string Quote(TextView text) {
        std::string quoted = "\"";
        // Works on UTF-8 bytes, which is sound because bytes of a multi-byte character are all
        // 0x80 or above and cannot equal a quote or backslash. The text a"b becomes "a\"b"; other
        // characters pass unchanged.
        for (const char c : TextToUtf8(text)) {
            if (c == '"' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        return quoted + "\"";
    }

    static std::string Hex(std::uint32_t value, int digits) {
        char text[16];
        // digits is a minimum width, padded with zeros: 0x40c at 4 digits gives 0x040c. The
        // longest value used, 8 digits with its prefix and terminator, takes 11 of the 16
        // characters.
        std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned>(value));
        return text;
    }
    // Takes the signed DISPIDs, whose cast keeps the bit pattern: Font's -512 is written
    // 0xfffffe00. The cast also selects the unsigned overload, so this does not call itself.
    static std::string Hex(std::int32_t value, int digits) {
        return Hex(static_cast<std::uint32_t>(value), digits);
    }

    // A uuid attribute's form: the identifier without braces.
    static std::string Uuid(const Guid& id) {
        // Relies on ToString putting exactly one brace at each end, and drops the first and last
        // characters.
        const std::string text = ToString(id);
        return text.substr(1, text.size() - 2);
    }

    static std::string Version(const LibraryDescription& library) {
        return std::to_string(library.majorVersion) + "." + std::to_string(library.minorVersion);
    }

    // The one place that appends to the text, so every line ends with the "\n" that WriteIdl
    // promises, the last one included.
    void Line(const std::string& line) {
        m_text += line;
        m_text += '\n';
    }

    std::string m_text;
};

}  // namespace

std::string WriteIdl() {
    Writer writer;
    writer.Library(GetLibrary());
    return writer.Take();
}

}  // namespace vornel::library

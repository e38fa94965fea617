// libvornel.so as a host sees it: loaded with dlopen, reached through its four exports only.
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "control/event_table.h"
#include "control/property_table.h"
#include "headless/headless_form.h"
#include "library/class_factory.h"
#include "library/entry_points.h"
#include "library/identifiers.h"
#include "library/interfaces.h"
#include "temporary_folder.h"

namespace vornel::library {
namespace {

namespace fs = std::filesystem;

// The names of the symbols the file defines for others: its dynamic symbol table, less the
// symbols it only uses.
std::set<std::string> ExportedSymbols(const char* path) {
    // The file is read whole, so that the offsets in its ELF headers can be used as indexes into
    // the bytes. A file that cannot be opened gives no bytes and ends as an empty set.
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr)) {
        return names;
    }
    Elf64_Ehdr header;
    // Copied out and not cast, because bytes at an offset in a char buffer need not be aligned for
    // the structure.
    std::memcpy(&header, file.data(), sizeof header);
    auto section = [&](std::size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, file.data() + header.e_shoff + index * header.e_shentsize, sizeof s);
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) {
            continue;
        }
        // In a dynamic symbol section, sh_link is the index of the section that holds the names.
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, file.data() + symbols.sh_offset + at, sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // An undefined section index marks a symbol the library takes from elsewhere, and
            // local symbols cannot be bound to from outside. Weak and unique symbols count as
            // exports like global ones, so an inline function or template that leaks out is found
            // too.
            if (symbol.st_shndx == SHN_UNDEF ||
                (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE)) {
                continue;
            }
            // st_name is an offset into the string section, where each name ends with a zero byte.
            names.insert(file.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

TEST(SharedLibraryTest, ExportsTheFourEntryPointsAndNothingElse) {
    EXPECT_EQ(ExportedSymbols(VORNEL_SHARED_LIBRARY),
              (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                     "DllUnregisterServer"}));
}

// The library loaded as a host loads it, with a home folder of the test's own.
class LoadedLibraryTest : public testing::Test {
protected:
    // The data folder is set before the library is loaded, so that no code of the library runs
    // with the user's own one.
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        // RTLD_NOW resolves every function at once, so a missing one fails here and not in the
        // middle of a test. RTLD_LOCAL keeps the library's symbols from serving libraries loaded
        // later.
        m_library = ::dlopen(VORNEL_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // for null.
        ASSERT_NE(m_library, nullptr) << ::dlerror();
        // decltype only takes the type from the declaration; the function called is the one dlsym
        // finds in the loaded library.
        m_register = Find<decltype(&DllRegisterServer)>("DllRegisterServer");
        m_unregister = Find<decltype(&DllUnregisterServer)>("DllUnregisterServer");
        m_getClassObject = Find<decltype(&DllGetClassObject)>("DllGetClassObject");
        m_canUnload = Find<decltype(&DllCanUnloadNow)>("DllCanUnloadNow");
    }
    void TearDown() override {
        // Objects from the library must have been released by now, since closing may unload the
        // code that their methods need.
        if (m_library != nullptr) {
            ::dlclose(m_library);
        }
    }

    template <class F>
    F Find(const char* name) {
        void* symbol = ::dlsym(m_library, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<F>(symbol);
    }

    // The factory of `classId`, from the loaded library.
    ClassFactory* Factory(const Guid& classId) {
        // Stays null if the call fails, which is reported but does not stop the test. The
        // reference belongs to the caller, who has to release it.
        void* factory = nullptr;
        EXPECT_EQ(m_getClassObject(&classId, &kClassFactoryId, &factory), kOk);
        return static_cast<ClassFactory*>(factory);
    }

    // Reads the file anew on each call. A registry that does not exist yet gives an empty text.
    [[nodiscard]] std::string Registry() const {
        std::ifstream in(m_home / "vornel" / "registry.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TemporaryFolder m_folder;
    const fs::path m_home = m_folder.Path();
    void* m_library = nullptr;
    decltype(&DllRegisterServer) m_register = nullptr;
    decltype(&DllUnregisterServer) m_unregister = nullptr;
    decltype(&DllGetClassObject) m_getClassObject = nullptr;
    decltype(&DllCanUnloadNow) m_canUnload = nullptr;
};

TEST_F(LoadedLibraryTest, RegistersAndUnregistersLeavingTheRegistryAsItWas) {
    constexpr std::string_view kOther =
        "{\"format\": \"vornel-component-registry\", \"version\": 1, \"libraries\": "
        "{\"{11111111-2222-3333-4444-555555555555}\": {\"name\": \"Other\"}}, \"classes\": {}}";
    fs::create_directories(m_home / "vornel");
    std::ofstream(m_home / "vornel" / "registry.json") << kOther;
    ASSERT_EQ(m_register(), kOk);
    const std::string registered = Registry();
    EXPECT_NE(registered.find(ToString(kOstrelClassId)), std::string::npos);
    // The record names the file the host loaded.
    EXPECT_NE(registered.find(fs::path(VORNEL_SHARED_LIBRARY).filename().string()),
              std::string::npos);
    ASSERT_EQ(m_unregister(), kOk);
    // The other library's record survives, but the text is not the one the test wrote: the single
    // line comes back indented by two spaces and with a line break at the end.
    EXPECT_EQ(Registry(),
              "{\n  \"format\": \"vornel-component-registry\",\n  \"version\": 1,\n  "
              "\"libraries\": {\n    \"{11111111-2222-3333-4444-555555555555}\": {\n      "
              "\"name\": \"Other\"\n    }\n  },\n  \"classes\": {}\n}\n");
}

// vornel-host registers libvornel.so, not itself: it writes the records the loaded library's
// DllRegisterServer writes, byte for byte, both naming the library by its whole path.
TEST_F(LoadedLibraryTest, TheHostRegistersTheLibraryAsTheLibraryItselfDoes) {
    ASSERT_EQ(m_register(), kOk);
    const std::string registered = Registry();
    // The search text includes the key and both quotes, so the whole value has to match and not
    // just the end of a path.
    EXPECT_NE(
        registered.find("\"file\": \"" + fs::canonical(VORNEL_SHARED_LIBRARY).string() + "\""),
        std::string::npos)
        << registered;

    // A second home, so that the registry the host writes starts empty and cannot be mistaken for
    // the one m_register wrote.
    testing_support::TemporaryFolder hostHome;
    // The assignment in front of the command replaces, for that command alone, the XDG_DATA_HOME
    // it would inherit from this process.
    const std::string command =
        "XDG_DATA_HOME='" + hostHome.Path().string() + "' '" VORNEL_HOST "' -e register >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(hostHome.Path() / "vornel" / "registry.json", std::ios::binary);
    std::ostringstream byHost;
    byHost << in.rdbuf();
    EXPECT_EQ(byHost.str(), registered);
}

TEST_F(LoadedLibraryTest, CreatesBothClassesAndBindsEveryMemberByNameAndDispId) {
    ASSERT_EQ(m_canUnload(), kOk);
    ClassFactory* pages = Factory(kTextClassId);
    void* page = nullptr;
    ASSERT_EQ(pages->CreateInstance(nullptr, kTextInterfaceId, &page), kOk);
    // Page and factory are both alive here; the library may be unloaded again only after both have
    // been released.
    EXPECT_EQ(m_canUnload(), kFalse);
    static_cast<Dispatch*>(page)->Release();
    pages->Release();
    EXPECT_EQ(m_canUnload(), kOk);

    ClassFactory* controls = Factory(kOstrelClassId);
    // Declared outside the block that holds the form and the site. No line here releases it, so
    // the last check relies on the site and the form letting go of it when the block ends.
    ControlObject* control = nullptr;
    {
        HeadlessForm form;
        // Only the library's interfaces are called: the site's own code is the test's.
        HeadlessInstance site(form, u"Ostrel1", [&](Container& container) {
            return CreateControl(*controls, container, &control);
        });
        // Released before the members are tried, so that the kFalse at the end of the block is
        // owed to the control and not to its factory.
        controls->Release();
        ASSERT_NE(control, nullptr);
        for (const MemberRow& member : Members()) {
            std::int32_t dispId = 1;
            ASSERT_EQ(control->GetIdOfName(member.name, &dispId), kOk) << TextToUtf8(member.name);
            EXPECT_EQ(dispId, member.dispId) << TextToUtf8(member.name);
            // Members that cannot be read are checked for their name and number only.
            if (!member.Allows(Access::kGet)) {
                continue;
            }
            Variant value;
            ErrorInfo error;
            EXPECT_EQ(control->Invoke(member.dispId, Access::kGet, {}, &value, &error), kOk)
                << TextToUtf8(member.name) << ": " << error.code;
        }
        const std::vector<Variant> key{Variant(std::int16_t{44})};
        // Has to come before the call below, whose answer depends on the mode set here: key 44,
        // the comma, is then answered with 46, the point.
        ASSERT_EQ(control->Invoke(static_cast<std::int32_t>(0x6803FE07), Access::kLet,
                                  std::vector<Variant>{Variant(std::int16_t{3})}, nullptr, nullptr),
                  kOk);
        Variant judged;
        ASSERT_EQ(control->Invoke(static_cast<std::int32_t>(0x6003FE30), Access::kCall, key,
                                  &judged, nullptr),
                  kOk);
        EXPECT_EQ(judged, Variant(std::int16_t{46}));  // a comma is a point in Currency mode
        EXPECT_EQ(m_canUnload(), kFalse);
    }
    EXPECT_EQ(m_canUnload(), kOk);
}

}  // namespace
}  // namespace vornel::library

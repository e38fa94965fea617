// The about dialog: its texts after loading, the version line, and the mail link.
#include "design/about_dialog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "headless/headless_form.h"
#include "headless/headless_objects.h"
#include "library/dispatch.h"

namespace vornel {
namespace {

using design::AboutDialog;
using design::AboutLabel;
using L = AboutLabel;

// Checks the texts an AboutDialog shows for a given application and maker, the version and mailto
// formatters behind them, and how the dialog is left. HeadlessShell takes the place of the
// system's link opener and records each URL. The last test goes through the control's ShowAboutBox
// member instead, where a form observer receives the dialog and has to close it.
const design::ApplicationInfo kApp{u"Vornel", 1, 1, 4, u"A better textbox", u"(c) maker", u""};
// Each text differs from the others, so a label filled from the wrong field fails its check.
const design::MakerInfo kMaker{u"Maker", u"2 Road", u"12345 Town, Land", u"Tel 1 - Fax 2",
                               u"mail@maker.example"};

TEST(AboutDialogTest, LoadsTitleVersionAndMakerLines) {
    const AboutDialog dialog(kApp, kMaker);
    EXPECT_EQ(dialog.GetCaption(), u"About Vornel");
    EXPECT_EQ(dialog.GetText(L::lblTitle), u"Vornel");
    EXPECT_EQ(dialog.GetText(L::lblVersion), u"1.1.4");
    EXPECT_EQ(dialog.GetText(L::lblDescription), u"A better textbox");
    EXPECT_EQ(dialog.GetText(L::lblComment), u"");
    EXPECT_EQ(dialog.GetText(L::lblDisclaimer), u"Maker");
    EXPECT_EQ(dialog.GetText(L::llblAdr1), u"2 Road");
    EXPECT_EQ(dialog.GetText(L::LblAdr2), u"12345 Town, Land");
    EXPECT_EQ(dialog.GetText(L::Label3), u"Tel 1 - Fax 2");
    EXPECT_EQ(dialog.GetText(L::Label1), u"Email : ");
    EXPECT_EQ(dialog.GetText(L::Label4), u"mail@maker.example");
    // Like "Email : " above, this caption is in neither kApp nor kMaker: the dialog supplies it.
    EXPECT_EQ(dialog.GetText(L::Label2), u"N° Version");
    EXPECT_TRUE(dialog.IsOpen());
}

TEST(AboutDialogTest, TheLibraryDescribesItself) {
    const design::ApplicationInfo app = design::GetLibraryApplicationInfo();
    const AboutDialog dialog(app, design::GetBuildMaker());
    EXPECT_EQ(dialog.GetCaption(), u"About Vornel");
    // Literals, not kApp: a change to the library's own version or description has to be made here
    // too.
    EXPECT_EQ(dialog.GetText(L::lblVersion), u"1.1.4");
    EXPECT_EQ(dialog.GetText(L::lblDescription), u"A better textbox");
    EXPECT_EQ(dialog.GetText(L::lblComment), u"");
}

TEST(AboutDialogTest, VersionNumbersHaveNoLeadingZeros) {
    EXPECT_EQ(design::FormatVersion(1, 1, 4), u"1.1.4");
    EXPECT_EQ(design::FormatVersion(1, 10, 0), u"1.10.0");
    EXPECT_EQ(design::FormatVersion(2, 0, 1234), u"2.0.1234");
}

struct MailCase {
    const char* name;
    TextView address;
    const char* url;
};

// An unescaped "?" would begin header fields and a "," would add a recipient, so both are
// percent-encoded, while "@" stays. "%" becomes "%25", or the text after it could be read as an
// escape. Other characters are escaped by their UTF-8 bytes: "é" is C3 A9, hence "%C3%A9".
TEST(AboutDialogTest, MailLinkNamesOneRecipientWithNoHeaderFields) {
    const MailCase cases[] = {
        {"Plain", u"info@example.org", "mailto:info@example.org"},
        {"UnreservedKept", u"a.b-c_d~e@x.example", "mailto:a.b-c_d~e@x.example"},
        {"Blank", u"a b@x", "mailto:a%20b@x"},
        {"QueryAndHeaders", u"a@x?subject=hi&cc=b@y", "mailto:a@x%3Fsubject%3Dhi%26cc%3Db@y"},
        {"SecondRecipient", u"a@x,b@y", "mailto:a@x%2Cb@y"},
        {"PercentAndPlus", u"100%+a@x", "mailto:100%25%2Ba@x"},
        {"NonAscii", u"élan@x", "mailto:%C3%A9lan@x"},
        {"QuoteAndLineBreak", u"\"a\"\r\n@x", "mailto:%22a%22%0D%0A@x"},
    };
    for (const MailCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(design::MailtoUrl(row.address), row.url);
    }
}

TEST(AboutDialogTest, MailLinkGoesToTheShellAndAFailureKeepsTheDialogOpen) {
    AboutDialog dialog(kApp, kMaker);
    HeadlessShell shell;
    dialog.ClickMailLink(shell);
    // From here the shell has no program for the link. The second click is still recorded, so the
    // list below holds two URLs, and the dialog stays open until OK is pressed.
    shell.SetHasProgram(false);
    dialog.ClickMailLink(shell);

    EXPECT_EQ(shell.GetOpened(),
              (std::vector<std::string>{"mailto:mail@maker.example", "mailto:mail@maker.example"}));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.PressOk();
    EXPECT_FALSE(dialog.IsOpen());
}

// The host's part: counts the dialogs shown and how each was left.
class AboutHost final : public FormObserver {
public:
    void OnEvent(HeadlessInstance&, std::int32_t, TextView, std::span<Variant>) override {}
    void OnPropertyChanged(HeadlessInstance&, MemberId) override {}
    void OnNotificationError(HeadlessInstance&, const RuntimeError&) override {}
    void OnAboutBox(HeadlessInstance&, AboutDialog& dialog) override {
        ++m_shown;
        // Tested before PressOk, which closes the dialog. The result accumulates: one dialog that
        // arrives closed leaves this false for good.
        m_freshlyOpen = m_freshlyOpen && dialog.IsOpen();
        dialog.PressOk();
    }
    int m_shown = 0;
    bool m_freshlyOpen = true;
};

TEST(AboutDialogTest, ShowAboutBoxShowsAFreshDialogEachCall) {
    HeadlessForm form;
    AboutHost host;
    form.SetObserver(&host);
    HeadlessInstance& instance = form.New(u"Ostrel1");
    const MemberRow& member = *FindMember(std::int32_t{-552});
    // The row was found by number, so its name is checked to show that the calls below reach the
    // intended member.
    EXPECT_EQ(member.name, u"ShowAboutBox");

    // Two calls, because a dialog kept from the first would arrive already closed at the second
    // and clear m_freshlyOpen.
    for (int i = 0; i < 2; ++i) {
        const Variant result =
            library::Invoke(instance.GetControl(), member, Access::kCall, {}, Locale{});
        EXPECT_TRUE(result.IsEmpty());
    }
    EXPECT_EQ(host.m_shown, 2);
    EXPECT_TRUE(host.m_freshlyOpen);
}

}  // namespace
}  // namespace vornel

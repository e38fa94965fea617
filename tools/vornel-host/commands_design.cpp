// Design time: the property page "Text" driven as its property browser and its user would
// (page ...), and the about dialog's lines.
#include <array>
#include <string>

#include "vornel-host/host.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {
namespace {

using design::PageControl;
using design::PageControlKind;

// Drives the property page from script lines and prints what the page and the about dialog show.
// RunPage picks a subcommand; select stores instances in m_pageSelection and shows them to m_page,
// set and click edit the page's controls, and apply hands the page the stored selection again to
// write to. Edits therefore stay in the page until apply, and a select has to come first for apply
// to have instances to work on. The two kind tests decide which controls may be typed into and
// which clicked; a drop-down combo passes both.
[[nodiscard]] bool IsList(PageControl id) {
    const PageControlKind kind = design::DesignOf(id).kind;
    return kind == PageControlKind::kDropDownList || kind == PageControlKind::kDropDownCombo;
}

[[nodiscard]] bool TakesText(PageControl id) {
    const PageControlKind kind = design::DesignOf(id).kind;
    return kind == PageControlKind::kTextBox || kind == PageControlKind::kDropDownCombo;
}

// The about dialog's lines, in the order they are printed after the caption.
constexpr std::array<design::AboutLabel, 10> kAboutLines{{
    design::AboutLabel::lblTitle,
    design::AboutLabel::lblVersion,
    design::AboutLabel::lblDescription,
    design::AboutLabel::lblComment,
    design::AboutLabel::lblDisclaimer,
    design::AboutLabel::llblAdr1,
    design::AboutLabel::LblAdr2,
    design::AboutLabel::Label3,
    design::AboutLabel::Label1,
    design::AboutLabel::Label4,
}};

}  // namespace

void Host::RunPage(LineLexer& lexer) {
    const std::optional<std::string> word = lexer.ReadWord("select, set, click, apply or show");
    if (!word) {
        return;
    }
    using PageCommand = void (Host::*)(LineLexer&);
    struct Row {
        std::string_view name;
        PageCommand run;
    };
    // Member function pointers let one loop serve the five subcommands. A new one needs a row here
    // and its name in the two messages of this method.
    static constexpr std::array<Row, 5> kPageCommands{{
        {"select", &Host::RunPageSelect},
        {"set", &Host::RunPageSet},
        {"click", &Host::RunPageClick},
        {"apply", &Host::RunPageApply},
        {"show", &Host::RunPageShow},
    }};
    // The handler gets the lexer standing just after the subcommand word and reads the rest of the
    // line itself.
    for (const Row& row : kPageCommands) {
        if (EqualsIgnoringCase(*word, row.name)) {
            (this->*row.run)(lexer);
            return;
        }
    }
    lexer.Fail("expected select, set, click, apply or show, not " + *word);
}

std::optional<PageControl> Host::ReadPageControl(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("a page control");
    if (!name) {
        return std::nullopt;
    }
    const std::optional<PageControl> id = design::FindPageControl(TextToUtf8(*name));
    // The design table may know a name whose id lies at or beyond kWorkingControlCount; such a
    // control is refused with the same message as an unknown name, since RunPageShow and the edit
    // commands cover only the ids below that count.
    if (!id || static_cast<std::size_t>(*id) >= design::kWorkingControlCount) {
        return lexer.Fail("no page control " + TextToUtf8(*name));
    }
    return id;
}

// Built anew from the stored instances at each use, in the order they were selected. The pointers
// own nothing, so the instances must outlive the selection.
std::vector<Ostrel*> Host::GetPageSelection() const {
    std::vector<Ostrel*> controls;
    for (StageInstance* instance : m_pageSelection) {
        controls.push_back(&instance->GetControl());
    }
    return controls;
}

void Host::RunPageSelect(LineLexer& lexer) {
    std::vector<StageInstance*> selection;
    std::vector<Text> names;
    // All names are read before the first is looked up, so a syntax error is reported ahead of an
    // unknown instance. An empty line is valid and selects nothing.
    while (!lexer.AtEnd()) {
        std::optional<Text> name = lexer.ReadName("an instance name");
        if (!name) {
            return;
        }
        names.push_back(std::move(*name));
    }
    for (const Text& name : names) {
        StageInstance* instance = m_form.Find(name);
        if (instance == nullptr) {
            PrintFailure("no instance named " + TextToUtf8(name));
            return;
        }
        selection.push_back(instance);
    }
    // Reached only when every name was found; until then the earlier selection and the page stay
    // untouched. A name given twice puts its instance in the list twice.
    m_pageSelection = std::move(selection);
    m_page.SelectionChanged(GetPageSelection(), GetLocale());
}

void Host::RunPageSet(LineLexer& lexer) {
    const std::optional<PageControl> id = ReadPageControl(lexer);
    if (!id) {
        return;
    }
    const std::string name(design::DesignOf(*id).name);
    // What the control can never accept is an error of the line, reported through lexer.Fail; a
    // control that is merely disabled at the moment is reported with PrintFailure, once the line
    // has proved well formed.
    if (!TakesText(*id)) {
        lexer.Fail(name + " takes no typed text");
        return;
    }
    const std::optional<Text> text = lexer.ReadText("a text");
    if (!text || !lexer.ExpectEnd()) {
        return;
    }
    if (!m_page.IsEnabled(*id)) {
        PrintFailure(name + " is disabled");
        return;
    }
    m_page.ReplaceText(*id, *text);
}

void Host::RunPageClick(LineLexer& lexer) {
    const std::optional<PageControl> id = ReadPageControl(lexer);
    if (!id) {
        return;
    }
    const std::string name(design::DesignOf(*id).name);
    if (!IsList(*id)) {
        lexer.Fail(name + " is no list");
        return;
    }
    const std::optional<std::int16_t> position = ReadInteger(lexer, "a position");
    if (!position || !lexer.ExpectEnd()) {
        return;
    }
    if (!m_page.IsEnabled(*id)) {
        PrintFailure(name + " is disabled");
        return;
    }
    // Positions count from 0: a list with 3 entries accepts 0, 1 and 2, and both -1 and 3 are
    // reported as missing.
    if (*position < 0 ||
        static_cast<std::size_t>(*position) >= design::DesignOf(*id).entries.size()) {
        PrintFailure(name + " has no entry " + std::to_string(*position));
        return;
    }
    m_page.ClickEntry(*id, *position);
}

void Host::RunPageApply(LineLexer& lexer) {
    if (lexer.ExpectEnd()) {
        // The page gets the selection stored by the last successful select, whichever instance is
        // current now.
        m_page.ApplyChanges(GetPageSelection(), GetLocale());
    }
}

void Host::RunPageShow(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    // Walks the ids as plain numbers, which needs the working controls to fill the range from 0 to
    // kWorkingControlCount - 1.
    for (std::size_t i = 0; i < design::kWorkingControlCount; ++i) {
        const auto id = static_cast<PageControl>(i);
        std::string line = "page " + std::string(design::DesignOf(id).name);
        line += m_page.IsEnabled(id) ? " enabled " : " disabled ";
        line += QuoteText(m_page.GetText(id));
        // Only lists have an index, so a text box line ends after its quoted text.
        if (IsList(id)) {
            line += " index " + std::to_string(m_page.GetListIndex(id));
        }
        Print(line);
    }
    Print(std::string("page changed ") + (m_page.IsChanged() ? "True" : "False"));
}

void Host::OnAboutBox(StageInstance&, AboutView& dialog) {
    // Nobody is there to answer the dialog, so the handler does it: it prints the caption and the
    // labels in the order of kAboutLines, and then presses OK.
    Print("about caption " + QuoteText(dialog.GetCaption()));
    for (const design::AboutLabel label : kAboutLines) {
        Print("about " + std::string(design::DesignOf(label).name) + " " +
              QuoteText(dialog.GetText(label)));
    }
    dialog.PressOk();
    Print("about closed");
}

}  // namespace vornel::host

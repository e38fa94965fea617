// The property page "Text" in a dialog of its own, with the buttons of a property browser: OK,
// Cancel and Apply (enabled while the page is changed).
#pragma once

#include <QDialog>
#include <vector>

#include "design/text_page.h"
#include "qt/widgets_export.h"
#include "runtime/locale.h"

class QAbstractButton;
class QDialogButtonBox;

namespace vornel {

class Ostrel;

namespace qt {

class TextPageView;

// The Text page of one or more controls as a Qt dialog, as Designer's task menu opens it.
class VORNEL_WIDGETS_EXPORT TextPageDialog final : public QDialog {
    Q_OBJECT

public:
    // Loads the page from the first of `selection`, which must outlive the dialog. `writer`
    // receives the page's writes (null: the dispatch interface). A load that stops with a
    // runtime error shows it; the page keeps what was loaded.
    TextPageDialog(std::vector<Ostrel*> selection, Locale locale, QWidget* parent = nullptr,
                   design::PropertyWriter* writer = nullptr);
    ~TextPageDialog() override;

    // The page's widgets, and the page's model.
    [[nodiscard]] TextPageView& GetView() const { return *m_view; }
    [[nodiscard]] const design::TextPage& GetPage() const { return m_page; }

    // Applies the page; true when every write succeeded. A failed write is shown to the user
    // and leaves the page changed.
    bool Apply();

    // OK applies, and closes only when the apply succeeded.
    void accept() override;

signals:
    // Around each apply that writes (the page is changed), also one that fails: a designer
    // makes the writes between them one step of its undo history.
    void applying();
    void applied();

private:
    void ShowError(const QString& what, const std::exception& error);

    std::vector<Ostrel*> m_selection;
    Locale m_locale;
    design::PropertyWriter* m_writer;
    design::TextPage m_page;
    TextPageView* m_view = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

}  // namespace qt
}  // namespace vornel

/*
 * Builds the page's widgets from the rows of the design table and keeps them in step with the
 * model. A user's edit or pick goes to the model first, then Refresh copies the model's state back
 * into the widgets, so a change the model refuses or extends to other controls shows at once. The
 * row ids index the widget table, and m_refreshing keeps the view's own writes from coming back as
 * edits.
 */
#include "qt/text_page_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <vector>

#include "qt/form_scale.h"
#include "qt/qt_text.h"

namespace vornel::qt {
namespace {

using design::PageControl;
using design::PageControlKind;

// The band a frame's caption takes: the frame's width, down to its highest control.
[[nodiscard]] design::TwipsRect CaptionBand(PageControl frame) {
    // Held controls are positioned relative to their frame, so the smallest top is the band's
    // height: tops of 240 and 600 give 240 twips. A frame must hold at least one control, or the
    // height stays at the int32 maximum.
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    for (const design::PageControlDesign& row : design::PageDesign()) {
        if (row.holder == frame) {
            top = std::min(top, row.position.top);
        }
    }
    return {0, 0, design::DesignOf(frame).position.width, top};
}

// What each control's text needs, against the twips designed for it. The controls of one
// holder are a group; a frame's caption band is a group of its own.
[[nodiscard]] std::vector<ContentNeed> NeedsOf(const TextPageView& view) {
    std::vector<ContentNeed> needs;
    for (const design::PageControlDesign& row : design::PageDesign()) {
        const QSize room = TextRoom(*view.GetWidget(row.id), row.maxLength);
        // Group numbers cannot collide: 0 is the page itself, a frame with id 3 gives its controls
        // 4 and its caption band -4.
        const int holder = row.holder ? static_cast<int>(*row.holder) + 1 : 0;
        if (row.kind == PageControlKind::kFrame) {
            needs.push_back({CaptionBand(row.id), room, -1 - static_cast<int>(row.id)});
        } else {
            needs.push_back({row.position, room, holder});
        }
    }
    return needs;
}

[[nodiscard]] QWidget* CreateWidget(const design::PageControlDesign& row, QWidget* parent) {
    switch (row.kind) {
        case PageControlKind::kLabel:
            return new QLabel(ToQString(row.caption), parent);
        case PageControlKind::kFrame:
            return new QGroupBox(ToQString(row.caption), parent);
        case PageControlKind::kTextBox:
            return new QLineEdit(parent);
        case PageControlKind::kDropDownList:
        case PageControlKind::kDropDownCombo: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(row.kind == PageControlKind::kDropDownCombo);
            // Enter in an editable combo would otherwise append the typed text as an item, and
            // list positions would stop matching the design's entries.
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const design::ListEntry& entry : row.entries) {
                combo->addItem(ToQString(entry.text), entry.itemData);
            }
            return combo;
        }
        case PageControlKind::kPreview: {
            // A label with a single border on the window (text field) background.
            auto* label = new QLabel(parent);
            label->setFrameShape(QFrame::Box);
            label->setBackgroundRole(QPalette::Base);
            // Without this a label paints no background of its own and the Base role has no
            // effect.
            label->setAutoFillBackground(true);
            return label;
        }
    }
    // Build dereferences the result, so a new control kind needs a case above.
    return nullptr;
}

}  // namespace

TextPageView::TextPageView(design::TextPage& page, QWidget* parent)
    : QWidget(parent), m_page(page) {
    // The order matters: Refresh writes into the widgets Build made, and Arrange measures the
    // texts Refresh put there. No one can be connected yet, so an owner reads an initial changed
    // flag from the page.
    Build();
    Refresh();
    Arrange();
}

void TextPageView::Build() {
    // Frames come before the controls they hold in the design, so each parent exists first.
    for (const design::PageControlDesign& row : design::PageDesign()) {
        QWidget* parent = row.holder ? GetWidget(*row.holder) : this;
        QWidget* widget = CreateWidget(row, parent);
        widget->setObjectName(
            QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())));
        // The table does not own the widgets; their Qt parents delete them.
        m_widgets[static_cast<std::size_t>(row.id)] = widget;
    }
    for (const design::PageControlDesign& row : design::PageDesign()) {
        Connect(row.id);
    }
}

void TextPageView::Arrange() {
    const std::vector<ContentNeed> needs = NeedsOf(*this);
    const FormScale scale = FormScale::Of(*this, needs);
    setFixedSize(scale.ToPixels(design::kPageSize));
    for (const design::PageControlDesign& row : design::PageDesign()) {
        // Geometry is relative to the parent widget, as a held control's position is to its frame.
        GetWidget(row.id)->setGeometry(scale.ToPixels(row.position));
    }
}

void TextPageView::Connect(PageControl id) {
    QWidget* widget = GetWidget(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Qt emits textEdited for the user's changes but not for setText, and activated for picks
        // but not for setCurrentIndex.
        connect(edit, &QLineEdit::textEdited, this,
                [this, id](const QString& text) { OnTextEdited(id, text); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this,
                [this, id](int position) { OnEntryActivated(id, position); });
        if (QLineEdit* edit = combo->lineEdit()) {
            connect(edit, &QLineEdit::textEdited, this,
                    [this, id](const QString& text) { OnTextEdited(id, text); });
        }
    }
}

void TextPageView::OnTextEdited(PageControl id, const QString& text) {
    if (m_refreshing) {
        return;
    }
    const Text edited = ToText(text);
    // A typed character or paste beyond a box's limit is refused: the box shows what it held.
    if (design::TextPage::AcceptsTyping(id, m_page.GetText(id), edited)) {
        m_page.ReplaceText(id, edited);
    }
    // Also needed after a refusal: the box then differs from the model and gets the old text back.
    Refresh();
}

void TextPageView::OnEntryActivated(PageControl id, int position) {
    if (m_refreshing || position < 0) {
        return;
    }
    m_page.ClickEntry(id, static_cast<std::int16_t>(position));
    Refresh();
}

void TextPageView::Refresh() {
    m_refreshing = true;
    for (std::size_t i = 0; i < design::kWorkingControlCount; ++i) {
        ShowControl(static_cast<PageControl>(i));
    }
    m_refreshing = false;
    // The new flag is stored before the signal goes out, so a slot that calls Refresh again finds
    // no difference and does not emit twice.
    if (m_page.IsChanged() != m_shownChanged) {
        m_shownChanged = m_page.IsChanged();
        emit changedFlagChanged(m_shownChanged);
    }
}

void TextPageView::ShowControl(PageControl id) {
    QWidget* widget = GetWidget(id);
    const QString text = ToQString(m_page.GetText(id));
    // A frame's own state: the controls inside follow it.
    if (design::DesignOf(id).kind == PageControlKind::kFrame) {
        widget->setEnabled(m_page.IsEnabled(id));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Written only when it differs, so that the caret stays where the user types.
        if (edit->text() != text) {
            edit->setText(text);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = m_page.GetListIndex(id);
        if (combo->currentIndex() != index) {
            combo->setCurrentIndex(index);
        }
        // Comes after the index, because setCurrentIndex overwrites the edit text: going to index
        // -1 clears it, and a typed text that matches no entry is put back here.
        if (combo->isEditable() && combo->currentText() != text) {
            combo->setEditText(text);
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    }
}

}  // namespace vornel::qt

// The Qt widget beside the plain Qt field it replaces, a QLineEdit with a QDoubleValidator, in
// the same run: a key into the focused field, creating a shown field, and the memory each shown
// field holds (10,000 in one window, each kind measured in a process of its own).
#include <QApplication>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_case.h"
#include "qt/ostrel_widget.h"
#include "qt/shown_memory.h"

namespace vornel::bench {
namespace {

using Vornel::OstrelWidget;

// A shown, active window.
std::unique_ptr<QWidget> ShownWindow() {
    Application();
    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    window->activateWindow();
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return window;
}

// The two kinds of field, shown on `window`; each returns the widget that takes the keys.
QWidget* NewLineEdit(QWidget& window) {
    auto* line = new QLineEdit(&window);
    line->setValidator(new QDoubleValidator(line));
    line->show();
    return line;
}

QWidget* NewOstrel(QWidget& window) {
    auto* field = new OstrelWidget(&window);
    field->setInputType(OstrelWidget::InputType::ebNumeric);
    field->show();
    return field;
}

using NewField = QWidget* (*)(QWidget&);

// ---- A key into the focused field ---------------------------------------------------------------

// Types digits and then as many backspaces, so that the text stays short: each step is one key,
// its press and its release, sent as Qt's keyboard sends them, with no repaint in between.
struct KeyCase {
    static constexpr int kRun = 8;

    CaseStatus status;
    std::unique_ptr<QWidget> window = ShownWindow();
    QWidget* field = nullptr;
    QWidget* target = nullptr;
    int step = 0;

    explicit KeyCase(NewField make) : field(make(*window)) {
        Prepare();
        target = QApplication::focusWidget();
        if (target == nullptr || (target != field && target->parentWidget() != field)) {
            status.error = "the field did not take the focus";
            return;
        }
        // Digits and backspaces in equal runs leave the field empty.
        for (int i = 0; i < 2 * kRun; ++i) {
            Step();
        }
        if (!target->property("text").toString().isEmpty()) {
            status.error = "the keys did not reach the field";
        }
    }
    // The field's window active and the field focused (a window of another case may have
    // become active since).
    void Prepare() {
        if (window->isActiveWindow() && field->hasFocus()) {
            return;
        }
        window->activateWindow();
        for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        field->setFocus();
        QCoreApplication::processEvents();
    }
    void Step() {
        const bool digit = step % (2 * kRun) < kRun;
        const Qt::Key key = digit ? Qt::Key_5 : Qt::Key_Backspace;
        const QString text = digit ? QStringLiteral("5") : QStringLiteral("\b");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        ++step;
    }
};

// ---- Creating a shown field -------------------------------------------------------------------

// Each step makes one shown field on the window; Prepare() deletes them once there are
// kStepsPerPrepare.
struct NewCase {
    CaseStatus status;
    std::unique_ptr<QWidget> window = ShownWindow();
    NewField make;
    std::vector<QWidget*> made;

    explicit NewCase(NewField make) : make(make) { made.reserve(kStepsPerPrepare); }
    NewCase(const NewCase&) = delete;
    NewCase& operator=(const NewCase&) = delete;
    ~NewCase() { DeleteMade(); }

    void Prepare() {
        if (made.size() >= kStepsPerPrepare) {
            DeleteMade();
        }
    }
    void DeleteMade() {
        for (QWidget* w : made) {
            delete w;
        }
        made.clear();
    }
    void Step() { made.push_back(make(*window)); }
};

// The same, each step also turning the event loop once, so that the new field is polished and
// laid out as a shown field is before the user sees it.
struct NewTurnedCase : NewCase {
    using NewCase::NewCase;
    void Step() {
        NewCase::Step();
        QCoreApplication::processEvents();
    }
};

// ---- Memory of shown fields -----------------------------------------------------------------

constexpr int kShownFields = 10000;
constexpr const char* kMemoryVariable = "VORNEL_BENCH_QT_MEMORY";

// A child of this program asked for a measurement does it before anything else runs.
const bool kMeasuringChild = [] {
    if (const char* kind = std::getenv(kMemoryVariable)) {
        // One window of 10,000 fields of one kind.
        const std::unique_ptr<QWidget> window = ShownWindow();
        const NewField make = std::string(kind) == "ostrel" ? &NewOstrel : &NewLineEdit;
        PrintShownFieldMemory(kShownFields, [&] { make(*window); });
    }
    return false;
}();

void Memory(benchmark::State& state) {
    Application();
    RecordFieldMemory(state, kMemoryVariable, "lineedit", "line_edit");
}

const bool kRegistered = [] {
    (void)kMeasuringChild;
    RegisterTimed<KeyCase>("QtKey/OstrelWidget", &NewOstrel);
    RegisterTimed<KeyCase>("QtKey/QLineEdit", &NewLineEdit);
    RegisterTimed<NewTurnedCase>("QtNewTurned/OstrelWidget", &NewOstrel);
    RegisterTimed<NewTurnedCase>("QtNewTurned/QLineEdit", &NewLineEdit);
    RegisterTimed<NewCase>("QtNew/OstrelWidget", &NewOstrel);
    RegisterTimed<NewCase>("QtNew/QLineEdit", &NewLineEdit);
    // Counted, not timed, and the same every time: once is enough.
    benchmark::RegisterBenchmark("QtMemory", Memory)->Iterations(1)->Repetitions(1);
    return true;
}();

}  // namespace
}  // namespace vornel::bench

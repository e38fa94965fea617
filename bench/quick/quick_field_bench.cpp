// The Qt Quick item beside the plain Qt Quick field it replaces, a TextField with a
// DoubleValidator, in the same run: a key into the focused field, creating a shown field, and
// the memory each shown field holds (2,000 in one window, each kind measured in a process of
// its own). Offscreen with Qt Quick's software renderer; nothing is rendered while measuring.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_case.h"
#include "qt/shown_memory.h"
#include "quick/ostrel_field.h"
#include "quick/quick_text_editor.h"

namespace vornel::bench {
namespace {

using Vornel::OstrelField;

// The window and engine every Quick case shares, in the Qt benchmarks' application.
struct QuickWorld {
    QQmlEngine engine;
    QQuickWindow window;
    QQmlComponent textField{&engine};

    QuickWorld() {
        textField.setData(
            "import QtQuick\nimport QtQuick.Controls\n"
            "TextField { validator: DoubleValidator {} }",
            QUrl());
        window.resize(800, 600);
        window.show();
        window.requestActivate();
        for (int i = 0; i < 100 && !window.isActive(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
};

QuickWorld& World() {
    static QuickWorld* world = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Application();
        return new QuickWorld;
    }();
    return *world;
}

// The two kinds of field, shown on the window; each returns the field.
QQuickItem* NewTextField() {
    QuickWorld& world = World();
    auto* field = qobject_cast<QQuickItem*>(world.textField.create());
    field->setParentItem(world.window.contentItem());
    return field;
}

QQuickItem* NewOstrelField() {
    QuickWorld& world = World();
    auto* field = new OstrelField(QString(), world.window.contentItem(), OstrelField::Start::kNew,
                                  {}, &world.engine);
    field->setInputType(OstrelField::InputType::ebNumeric);
    return field;
}

using NewField = QQuickItem* (*)();

// ---- A key into the focused field ---------------------------------------------------------------

// Digits and then as many backspaces, so that the text stays short: each step is one key, its
// press and its release, sent to the window as Qt's keyboard sends them, with no frame rendered.
struct KeyCase {
    static constexpr int kRun = 8;

    CaseStatus status;
    QQuickItem* field = nullptr;
    int step = 0;

    explicit KeyCase(NewField make) : field(make()) {
        Prepare();
        QQuickItem* focused = World().window.activeFocusItem();
        if (focused == nullptr || (focused != field && focused->parentItem() != field)) {
            status.error = "the field did not take the focus";
            return;
        }
        for (int i = 0; i < 2 * kRun; ++i) {
            Step();
        }
        if (!field->property("text").toString().isEmpty()) {
            status.error = "the keys did not reach the field";
        }
    }
    KeyCase(const KeyCase&) = delete;
    KeyCase& operator=(const KeyCase&) = delete;
    ~KeyCase() { delete field; }

    void Prepare() {
        if (field->hasActiveFocus()) {
            return;
        }
        field->forceActiveFocus();
        QCoreApplication::processEvents();
    }
    void Step() {
        const bool digit = step % (2 * kRun) < kRun;
        const Qt::Key key = digit ? Qt::Key_5 : Qt::Key_Backspace;
        const QString text = digit ? QStringLiteral("5") : QStringLiteral("\b");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&World().window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&World().window, &release);
        ++step;
    }
};

// ---- Creating a shown field -------------------------------------------------------------------

bool IsShownWhole(QQuickItem& item) {
    auto* field = qobject_cast<OstrelField*>(&item);
    return field == nullptr || field->shownEditor().GetItem() != nullptr;
}

struct NewCase {
    CaseStatus status;
    NewField make;
    std::vector<QQuickItem*> made;

    explicit NewCase(NewField make) : make(make) {
        made.reserve(kStepsPerPrepare);
        // Every field measured must be shown whole, an OstrelField with its editor's item. The
        // engine compiles the editors' components for its first field; should it still be
        // loading other components then, it finishes as the event loop turns.
        QQuickItem* first = make();
        for (int i = 0; i < 100 && !IsShownWhole(*first); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        if (!IsShownWhole(*first)) {
            status.error = "the field was made without its editor's item";
        }
        delete first;
    }
    NewCase(const NewCase&) = delete;
    NewCase& operator=(const NewCase&) = delete;
    ~NewCase() { DeleteMade(); }

    void Prepare() {
        if (made.size() >= kStepsPerPrepare) {
            DeleteMade();
        }
    }
    void DeleteMade() {
        for (QQuickItem* item : made) {
            delete item;
        }
        made.clear();
    }
    // A shown field: made, in the window, its editor item made and laid out.
    void Step() {
        QQuickItem* item = make();
        item->polish();
        made.push_back(item);
    }
};

// ---- Memory of shown fields -----------------------------------------------------------------

constexpr int kShownFields = 2000;
constexpr const char* kMemoryVariable = "VORNEL_BENCH_QUICK_MEMORY";

const bool kMeasuringChild = [] {
    if (const char* kind = std::getenv(kMemoryVariable)) {
        const NewField make = std::string(kind) == "ostrel" ? &NewOstrelField : &NewTextField;
        PrintShownFieldMemory(kShownFields, [make] { make(); });
    }
    return false;
}();

void Memory(benchmark::State& state) {
    World();
    RecordFieldMemory(state, kMemoryVariable, "textfield", "text_field");
}

// A new shown field counted under callgrind as it is timed: with up to kStepsPerPrepare fields
// in the window (a warm-up round made and deleted before the counted steps).
void RegisterCountedNew(const std::string& name, NewField make) {
    constexpr std::size_t kCounted = 200;
    static_assert(kCounted <= kStepsPerPrepare);
    CountedCases().push_back({name, kCounted, [name, make](std::size_t n) {
                                  NewCase c(make);
                                  if (!c.status.error.empty()) {
                                      return false;
                                  }
                                  for (std::size_t i = 0; i < kStepsPerPrepare; ++i) {
                                      c.Step();
                                  }
                                  c.DeleteMade();
                                  StartCounting();
                                  for (std::size_t i = 0; i < n; ++i) {
                                      c.Step();
                                  }
                                  StopCounting(name);
                                  return true;
                              }});
}

const bool kRegistered = [] {
    (void)kMeasuringChild;
    RegisterCountedNew("QuickNew/OstrelField", &NewOstrelField);
    RegisterCountedNew("QuickNew/TextField", &NewTextField);
    RegisterTimed<KeyCase>("QuickKey/OstrelField", &NewOstrelField);
    RegisterTimed<KeyCase>("QuickKey/TextField", &NewTextField);
    RegisterTimed<NewCase>("QuickNew/OstrelField", &NewOstrelField);
    RegisterTimed<NewCase>("QuickNew/TextField", &NewTextField);
    benchmark::RegisterBenchmark("QuickMemory", Memory)->Iterations(1)->Repetitions(1);
    return true;
}();

}  // namespace
}  // namespace vornel::bench

// What the Qt benchmarks share: the one application, and the memory shown fields hold, measured
// in a process of its own for each kind of field (the benchmark starts this program again with
// an environment variable naming the kind, and the child shows the fields, prints what they
// added and exits before any benchmark runs).
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace vornel::bench {

// The one application of the benchmarks, on the offscreen platform unless there is a display.
inline QApplication& Application() {
    static int argc = 1;
    static char name[] = "vornel_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    return *application;
}

inline std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct FieldMemory {
    double resident = 0;
    double heap = 0;
};

// In the child: calls `showOne` once (what every field shares is made then), then `count` more
// times, and prints the resident memory and the heap they added, per field; then exits.
template <class ShowOne>
[[noreturn]] void PrintShownFieldMemory(int count, ShowOne&& showOne) {
    showOne();
    QCoreApplication::processEvents();
    const std::size_t residentBefore = ResidentBytes();
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < count; ++i) {
        showOne();
    }
    QCoreApplication::processEvents();
    const double resident = static_cast<double>(ResidentBytes() - residentBefore) / count;
    const double heap = static_cast<double>(mallinfo2().uordblks - heapBefore) / count;
    std::printf("%.1f %.1f\n", resident, heap);
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs this program again with `variable` set to `kind`, and reads what the child printed.
inline std::optional<FieldMemory> MeasureInChild(const char* variable, const char* kind) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QString::fromLatin1(kind));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("/proc/self/exe"), {});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        return std::nullopt;
    }
    FieldMemory memory;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &memory.resident,
                    &memory.heap) != 2) {
        return std::nullopt;
    }
    return memory;
}

// The memory benchmark of a field beside its peer: measures each in a child of its own
// (`variable` set to "ostrel", then to `peerKind`) and records the counters the report reads,
// the peer's under `peerCounter` ("line_edit": line_edit_resident_bytes, ...).
inline void RecordFieldMemory(benchmark::State& state, const char* variable, const char* peerKind,
                              const std::string& peerCounter) {
    std::optional<FieldMemory> ostrel;
    std::optional<FieldMemory> peer;
    for (auto _ : state) {
        ostrel = MeasureInChild(variable, "ostrel");
        peer = MeasureInChild(variable, peerKind);
    }
    if (!ostrel || !peer) {
        state.SkipWithError("a measuring process failed");
        return;
    }
    state.counters["ostrel_resident_bytes"] = ostrel->resident;
    state.counters[peerCounter + "_resident_bytes"] = peer->resident;
    state.counters["resident_ratio"] = ostrel->resident / peer->resident;
    state.counters["ostrel_heap_bytes"] = ostrel->heap;
    state.counters[peerCounter + "_heap_bytes"] = peer->heap;
    state.counters["heap_ratio"] = ostrel->heap / peer->heap;
}

}  // namespace vornel::bench

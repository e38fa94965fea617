// vornel-gallery: the control shown to a person, one field for each kind of entry.
//
//   vornel-gallery                     the window, for the user to try
//   vornel-gallery --play              plays a short session in the window first
//   vornel-gallery --screenshot FILE   writes a picture of the window to FILE as PNG (after the
//                                      session, when there is one) and quits
//   vornel-gallery --report FILE       for a desktop test: writes where the fields are once the
//                                      window shows, and their values when it closes (Ctrl+Q);
//                                      the picture of --screenshot is then taken on closing
//
// Without a display (neither DISPLAY nor WAYLAND_DISPLAY set, and no QT_QPA_PLATFORM chosen) it
// runs on the offscreen platform, plays the session, writes gallery.png and says so.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "vornel-gallery/gallery_window.h"
#include "vornel-gallery/session.h"

namespace {

struct Options {
    bool play = false;
    std::optional<QString> screenshot;
    std::optional<QString> report;
    bool offscreen = false;
};

constexpr const char* kUsage =
    "usage: vornel-gallery [--play] [--screenshot FILE] [--report FILE]\n";

[[nodiscard]] bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// Reads the options before QApplication sees the arguments; nullopt (after a message) when they
// are wrong.
std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const bool takesFile = argument == "--screenshot" || argument == "--report";
        if (takesFile && i + 1 >= argc) {
            std::fprintf(stderr, "vornel-gallery: %s needs a file\n%s", argv[i], kUsage);
            return std::nullopt;
        }
        if (argument == "--play") {
            options.play = true;
        } else if (argument == "--screenshot") {
            options.screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == "--report") {
            options.report = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "vornel-gallery: unknown option %s\n%s", argv[i], kUsage);
            return std::nullopt;
        }
    }
    if (!HasDisplay()) {
        options.offscreen = true;
        options.play = true;
        options.screenshot = options.screenshot.value_or(QStringLiteral("gallery.png"));
    }
    return options;
}

bool WriteFile(const QString& path, const QString& text, QIODevice::OpenMode mode) {
    QFile file(path);
    if (!file.open(mode | QIODevice::Text)) {
        return false;
    }
    return file.write(text.toUtf8()) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        return 2;
    }
    if (options->offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vornel-gallery"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    vornel::gallery::GalleryWindow window;
    if (!vornel::gallery::Activate(window)) {
        std::fputs("vornel-gallery: the window did not become active\n", stderr);
    }
    if (options->report) {
        // A desktop test drives the window from outside; it learns where the fields are now,
        // and their values and the window's picture when it closes the window.
        const QString path = *options->report;
        const std::optional<QString> screenshot = options->screenshot;
        QObject::connect(&window, &vornel::gallery::GalleryWindow::closing, &window,
                         [&window, path, screenshot] {
                             QString values = vornel::gallery::DescribeValues(window);
                             if (screenshot) {
                                 const bool saved =
                                     vornel::gallery::SaveScreenshot(window, *screenshot);
                                 values += saved ? QStringLiteral("screenshot written\n")
                                                 : QStringLiteral("screenshot failed\n");
                             }
                             WriteFile(path, values, QIODevice::Append);
                         });
        vornel::gallery::Settle();
        if (!WriteFile(path, vornel::gallery::DescribeLayout(window), QIODevice::WriteOnly)) {
            std::fprintf(stderr, "vornel-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (options->play) {
        vornel::gallery::PlayDemonstration(window, options->offscreen ? 0 : 40);
    }
    if (options->screenshot && !options->report) {
        const QString& path = *options->screenshot;
        if (!vornel::gallery::SaveScreenshot(window, path)) {
            std::fprintf(stderr, "vornel-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf(
            "%s %s (%d x %d pixels)\n",
            options->offscreen ? "No display: played the gallery offscreen and wrote" : "Wrote",
            qPrintable(path), window.width(), window.height());
        window.close();
        return 0;
    }
    return QApplication::exec();
}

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
// Qt's own options (-platform, -style, ...) are Qt's: the gallery's style is Fusion unless one
// is chosen. On a platform without a screen to show the window on (offscreen, minimal), and
// without a display (neither DISPLAY nor WAYLAND_DISPLAY set, and no platform chosen) where it
// chooses the offscreen platform itself, it plays the session, writes gallery.png (or the file
// of --screenshot) and says so.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "vornel-gallery/gallery_window.h"
#include "vornel-gallery/session.h"

namespace {

struct Options {
    bool play = false;
    std::optional<QString> screenshot;
    std::optional<QString> report;
};

constexpr const char* kUsage =
    "usage: vornel-gallery [--play] [--screenshot FILE] [--report FILE] [Qt options]\n";

[[nodiscard]] bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether Qt's option `name` ("platform", "style") is among the arguments, as "-name VALUE",
// "-name=VALUE" or with two dashes, as Qt reads it.
[[nodiscard]] bool HasQtOption(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-') {
            continue;
        }
        argument += argument[1] == '-' ? 2 : 1;
        if (std::strncmp(argument, name, length) == 0 &&
            (argument[length] == '\0' || argument[length] == '=')) {
            return true;
        }
    }
    return false;
}

// Reads the gallery's options from what Qt left of the arguments; nullopt (after a message)
// when they are wrong.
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
    return options;
}

// A platform that shows no window to a person: the session plays by itself there.
[[nodiscard]] bool ShowsNoWindow() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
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
    // Without a display and without a platform chosen, the offscreen platform; Qt takes its own
    // options out of the arguments when the application is made.
    const bool noDisplay = !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") &&
                           !IsSet("QT_QPA_PLATFORM") && !HasQtOption(argc, argv, "platform");
    const bool styleChosen = IsSet("QT_STYLE_OVERRIDE") || HasQtOption(argc, argv, "style");
    if (noDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("vornel-gallery"));
    if (!styleChosen) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    const bool offscreen = ShowsNoWindow();
    if (offscreen) {
        options->play = true;
        options->screenshot = options->screenshot.value_or(QStringLiteral("gallery.png"));
    }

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
        vornel::gallery::PlayDemonstration(window, offscreen ? 0 : 40);
    }
    if (options->report && offscreen) {
        // Nobody closes a window nobody sees: the report is finished at once.
        window.close();
        return 0;
    }
    if (options->screenshot && !options->report) {
        const QString& path = *options->screenshot;
        if (!vornel::gallery::SaveScreenshot(window, path)) {
            std::fprintf(stderr, "vornel-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
        const char* played = noDisplay   ? "No display: played the gallery offscreen and wrote"
                             : offscreen ? "No window to show: played the gallery and wrote"
                                         : "Wrote";
        std::printf("%s %s (%d x %d pixels, style %s)\n", played, qPrintable(path), window.width(),
                    window.height(), qPrintable(QApplication::style()->name()));
        window.close();
        return 0;
    }
    return QApplication::exec();
}

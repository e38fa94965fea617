// What the gallery does by itself: a short demonstration played on its real widgets, a picture
// of its window, and the report a desktop test reads.
#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace Vornel {
class OstrelWidget;
}

namespace vornel::gallery {

class GalleryWindow;

// Lets the event loop run for `milliseconds`, and at least once.
void Settle(int milliseconds = 0);

// Makes `window` the active window; false when the platform does not within a few seconds.
bool Activate(QWidget& window);

// Gives `field` the keyboard focus (its shown editor takes it); false when it does not.
bool FocusField(Vornel::OstrelWidget& field);

// Types `text` into the widget that has the keyboard focus, each character as the keyboard
// sends it (press and release; a line feed is Ctrl+Enter), `delay` milliseconds apart.
void TypeText(QStringView text, int delay);

// Plays the demonstration: typing into each field, a refused key in two of them, a date
// pattern and a conversion, and a property read by name. `delay` milliseconds between keys (0:
// as fast as the events go).
void PlayDemonstration(GalleryWindow& window, int delay);

// Writes a picture of `window`, at its size, as PNG; false when it cannot be written.
bool SaveScreenshot(QWidget& window, const QString& path);

// The report of a desktop test, line by line:
// - DescribeLayout, once the window shows: `field NAME X Y WIDTH HEIGHT` for each field (its
//   shown editor, in the window's pixels), then `ready`;
// - DescribeValues, when it closes: `value NAME text "..." formated "..."` for each field (and
//   ` conv VALUE` for the Amount), `note NAME "MESSAGE"` for each field that shows a refused
//   key beside it, `refusals N` and `window WIDTH HEIGHT`.
[[nodiscard]] QString DescribeLayout(const GalleryWindow& window);
[[nodiscard]] QString DescribeValues(const GalleryWindow& window);

}  // namespace vornel::gallery

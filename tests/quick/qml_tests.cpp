// The Qt Quick Test cases of tests/quick/qml: OstrelField as a QML user writes it, imported
// through the module's plugin (-import the build's QML folder).
#include <QtQuickTest>

QUICK_TEST_MAIN(vornel_quick)

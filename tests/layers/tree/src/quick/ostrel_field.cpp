// Fixture of tests/layers: the Qt Quick binding stands on the Qt one.
#include <QQuickItem>
#include "qt/keys.h"

// vornel-host: runs host scripts against Ostrel controls on a headless form, or on Qt widgets
// (--qt) or Qt Quick items (--quick) when it is built with them.
#include <iostream>
#include <string_view>
#include <vector>

#include "vornel-host/script.h"
#if VORNEL_HOST_QT
#include "vornel-host/qt_stage.h"
#endif
#if VORNEL_HOST_QUICK
#include "vornel-host/quick_stage.h"
#endif

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
#if VORNEL_HOST_QT
    const vornel::host::StageFactory qtStage = &vornel::host::MakeQtStage;
#else
    const vornel::host::StageFactory qtStage = nullptr;
#endif
#if VORNEL_HOST_QUICK
    const vornel::host::StageFactory quickStage = &vornel::host::MakeQuickStage;
#else
    const vornel::host::StageFactory quickStage = nullptr;
#endif
    return vornel::host::RunArguments(arguments, std::cin, std::cout, std::cerr, qtStage,
                                      quickStage);
}

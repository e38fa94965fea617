// vornel-host: runs host scripts against Ostrel controls on a headless form, or on Qt widgets
// (--qt) when it is built with the Qt binding.
#include <iostream>
#include <string_view>
#include <vector>

#include "vornel-host/script.h"
#if VORNEL_HOST_QT
#include "vornel-host/qt_stage.h"
#endif

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
#if VORNEL_HOST_QT
    const vornel::host::StageFactory qtStage = &vornel::host::MakeQtStage;
#else
    const vornel::host::StageFactory qtStage = nullptr;
#endif
    return vornel::host::RunArguments(arguments, std::cin, std::cout, std::cerr, qtStage);
}

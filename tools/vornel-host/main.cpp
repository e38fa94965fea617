// vornel-host: runs host scripts against Ostrel controls on a headless form.
#include <iostream>
#include <string_view>
#include <vector>

#include "vornel-host/script.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return vornel::host::RunArguments(arguments, std::cin, std::cout, std::cerr);
}

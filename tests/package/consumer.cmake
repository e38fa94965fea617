# What the package tests build against an installed prefix (a `cmake --install` or unpacked
# Debian packages), with nothing of the build tree: SOURCE is the project, CXX the compiler.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\n${out}")
  endif()
endfunction()

# Configures and builds the CMake project in `source` into `binary` against `prefix`.
function(build_project source binary prefix)
  run(${CMAKE_COMMAND} -S ${source} -B ${binary} -G Ninja -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_PREFIX_PATH=${prefix} ${ARGN})
  run(${CMAKE_COMMAND} --build ${binary})
endfunction()

# examples/embed through find_package(Vornel COMPONENTS Widgets), then through pkg-config; each
# program checks itself (`embed --check`: the typed fields and the toolbox picture).
function(build_embed prefix work)
  set(environment QT_QPA_PLATFORM=offscreen HOME=${work})
  build_project(${SOURCE}/examples/embed ${work}/cmake ${prefix})
  run(${CMAKE_COMMAND} -E env ${environment} ${work}/cmake/embed --check)

  find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
            ${PKG_CONFIG} --cflags --libs vornel-widgets
    RESULT_VARIABLE status OUTPUT_VARIABLE flags ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config vornel-widgets: ${error}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX} -std=c++20 -fPIC ${SOURCE}/examples/embed/main.cpp ${flags} -o ${work}/embed-pc)
  run(${CMAKE_COMMAND} -E env ${environment} LD_LIBRARY_PATH=${prefix}/lib ${work}/embed-pc
      --check)
endfunction()

# The installed headers, built against the prefix alone, in one project that finds every
# component of the package: every include of an installed header names one that is installed;
# each compiles on its own (a translation unit of its one #include, so a header that leans on
# another's includes fails) and all of them, every <Vornel/NAME> included, compile together; and
# every C++ snippet of the
# README and docs/ (tests/package/extract_snippets) compiles and links (snippets without a main()
# in one program; each with a main() as a program of its own).
function(build_headers_and_snippets prefix work)
  file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/Vornel/*)
  set(all_headers "")
  set(each_header "")
  foreach(header ${headers})
    string(APPEND all_headers "#include <${header}>\n")
    string(MAKE_C_IDENTIFIER ${header} unit)
    file(WRITE ${work}/src/each/${unit}.cpp "#include <${header}>\n")
    string(APPEND each_header " each/${unit}.cpp")
    file(STRINGS ${prefix}/include/${header} includes REGEX "^#include [<\"]Vornel/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
      if(NOT EXISTS ${prefix}/include/${included})
        message(FATAL_ERROR "${header} includes ${included}, which is not installed")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${work}/src/all_headers.cpp "${all_headers}")

  file(GLOB docs ${SOURCE}/README.md ${SOURCE}/docs/*.md)
  run(${SOURCE}/tests/package/extract_snippets ${work}/src/snippets ${docs})
  file(GLOB snippets RELATIVE ${work}/src ${work}/src/snippets/*.cpp)
  set(programs "")
  set(parts "")
  foreach(snippet ${snippets})
    file(READ ${work}/src/${snippet} text)
    if(text MATCHES "int main\\(")
      string(MAKE_C_IDENTIFIER ${snippet} name)
      string(APPEND programs "add_executable(${name} ${snippet})\n"
             "target_link_libraries(${name} PRIVATE Vornel::Headless Vornel::Widgets)\n")
    else()
      string(APPEND parts " ${snippet}")
    endif()
  endforeach()
  file(WRITE ${work}/src/main.cpp "int main() {}\n")
  file(WRITE ${work}/src/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(VornelConsumer LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Vornel REQUIRED COMPONENTS Core Forms Headless Widgets ComponentLibrary)
add_library(all_headers OBJECT all_headers.cpp)
target_compile_options(all_headers PRIVATE -Wall -Wextra -Werror)
target_link_libraries(all_headers PRIVATE Vornel::Headless Vornel::Widgets)
add_library(each_header OBJECT${each_header})
target_compile_options(each_header PRIVATE -Wall -Wextra -Werror)
target_link_libraries(each_header PRIVATE Vornel::Headless Vornel::Widgets)
add_executable(snippets main.cpp${parts})
target_link_libraries(snippets PRIVATE Vornel::Headless Vornel::Widgets)
${programs}")
  build_project(${work}/src ${work}/build ${prefix})
endfunction()

# examples/quickstart, which the README shows whole: the README holds both of its files as they
# stand, and the program builds against the prefix and starts its window offscreen (it runs until
# it is closed, so still running after a few seconds is the pass).
function(build_quickstart prefix work)
  file(READ ${SOURCE}/README.md readme)
  foreach(name CMakeLists.txt main.cpp)
    file(READ ${SOURCE}/examples/quickstart/${name} text)
    string(FIND "${readme}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "README.md does not show examples/quickstart/${name} as it stands")
    endif()
  endforeach()
  build_project(${SOURCE}/examples/quickstart ${work} ${prefix})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${work} ${work}/quickstart
    TIMEOUT 5 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status MATCHES "timeout")
    message(FATAL_ERROR "quickstart stopped (${status}) instead of showing its window\n${out}")
  endif()
endfunction()

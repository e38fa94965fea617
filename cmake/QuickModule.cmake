# The QML module Vornel.Controls: the backing library vornel_quick (src/quick, linked by C++
# hosts such as vornel-host) and the plugin QML loads, vornel_quick_plugin, with its qmldir and
# type information in build/qml/Vornel/Controls (installed under the prefix's QML import path).
vornel_layer(quick DEPS vornel_qt Qt6::Qml Qt6::Quick Qt6::QuickControls2)
set_target_properties(vornel_quick PROPERTIES AUTOMOC ON)
# The type registration includes the item's headers by their file names.
target_include_directories(vornel_quick PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/quick)
file(GLOB quick_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/quick/*.h)
target_sources(vornel_quick PRIVATE ${quick_headers})
set(VORNEL_QML_DIR ${PROJECT_BINARY_DIR}/qml)
# A plugin QML can load although the backing library is static: the plugin carries the whole
# binding, and applications that link no Vornel library import the module through it.
add_library(vornel_quick_plugin MODULE)
qt_add_qml_module(vornel_quick
  URI Vornel.Controls
  VERSION 1.0
  OUTPUT_DIRECTORY ${VORNEL_QML_DIR}/Vornel/Controls
  PLUGIN_TARGET vornel_quick_plugin
  # The item is a QQuickItem: tools that read the type information resolve it through QtQuick.
  DEPENDENCIES QtQuick
  NO_CACHEGEN)
# For the type registration Qt puts the folder of the target's CMake file, the project's own, on
# its include path; the registration finds the headers through src/quick above, and without it
# src/quick reaches only the layers it links.
get_target_property(quick_include_dirs vornel_quick INCLUDE_DIRECTORIES)
list(REMOVE_ITEM quick_include_dirs ${CMAKE_CURRENT_SOURCE_DIR})
set_target_properties(vornel_quick PROPERTIES INCLUDE_DIRECTORIES "${quick_include_dirs}")
# Installed where Qt finds QML modules under the prefix (the system's own with the prefix /usr):
# the plugin, its qmldir and its type information, so that `import Vornel.Controls` works and
# Qt Creator and qmllint know the types.
set(VORNEL_QML_INSTALL_DIR "${QT6_INSTALL_QML}" CACHE STRING
    "Where the QML module is installed, relative to the install prefix")
install(TARGETS vornel_quick_plugin
        LIBRARY DESTINATION ${VORNEL_QML_INSTALL_DIR}/Vornel/Controls COMPONENT quick)
install(FILES ${VORNEL_QML_DIR}/Vornel/Controls/qmldir
              ${VORNEL_QML_DIR}/Vornel/Controls/vornel_quick.qmltypes
        DESTINATION ${VORNEL_QML_INSTALL_DIR}/Vornel/Controls COMPONENT quick)
# find_package(Vornel COMPONENTS Quick) says where the module is: Vornel_QML_IMPORT_PATH.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/VornelQuick.cmake
"# The QML module Vornel.Controls: the folder its import is found in.
get_filename_component(Vornel_QML_IMPORT_PATH
  \"\${CMAKE_CURRENT_LIST_DIR}/../../../${VORNEL_QML_INSTALL_DIR}\" ABSOLUTE)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VornelQuick.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vornel COMPONENT quick)

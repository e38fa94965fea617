# Debian packages of the install components (cmake/Install.cmake), made by cpack:
#
#   cpack --config build/default/CPackConfig.cmake -B build/default/packages   (./run package)
#
#   libvornelcore1              libVornelCore.so.1, libVornelForms.so.1, libVornelHeadless.so.1
#                               and libvornel.so, the library component hosts load
#   libvornelwidgets1           libVornelWidgets.so.1, the Qt 6 Widgets binding
#   libvornel-dev               headers, CMake package, pkg-config files, the link names
#   qt6-designer-plugin-vornel  the Designer plugin, where Debian's Qt 6 Designer looks for it
#   vornel-tools                vornel-host and vornel-gallery
#   qml6-module-vornel-controls the QML module Vornel.Controls, under Qt 6's QML import path
#   vornel-doc                  the API reference (HTML) in /usr/share/doc/vornel-doc/html
#
# Each package depends on the Debian packages of the libraries its files link (dpkg-shlibdeps)
# and on the packages of this project it needs, at this version. A further library is one more
# vornel_debian_package() here, with the install component of its files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VORNEL_MAKER_COMPANY}")
set(CPACK_PACKAGE_CONTACT "${VORNEL_MAKER_EMAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNEL_MAKER_COMPANY} <${VORNEL_MAKER_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The project's own libraries, for dpkg-shlibdeps to read while their packages are not installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_COMPONENTS_ALL "")

# vornel_debian_package(COMPONENT NAME SECTION DESCRIPTION [DEPENDS components...]
#                       [PACKAGE_DEPENDS "debian-package, ..."])
macro(vornel_debian_package component)
  cmake_parse_arguments(ARG "" "NAME;SECTION;SUMMARY;DESCRIPTION;PACKAGE_DEPENDS" "DEPENDS"
                        ${ARGN})
  string(TOUPPER ${component} upper)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${ARG_NAME})
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${ARG_SECTION})
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${ARG_SUMMARY}\n${ARG_DESCRIPTION}")
  set(CPACK_COMPONENT_${upper}_DEPENDS ${ARG_DEPENDS})
  if(ARG_PACKAGE_DEPENDS)
    set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${ARG_PACKAGE_DEPENDS}")
  endif()
endmacro()

vornel_debian_package(core NAME libvornelcore1 SECTION libs
  SUMMARY "Ostrel typed text-entry control - runtime libraries"
  DESCRIPTION "The Ostrel control (Alpha, Numeric, Date and Currency entry), its form files and its in-memory container, and libvornel.so, the library component hosts load.")
if(TARGET VornelWidgets)
  vornel_debian_package(widgets NAME libvornelwidgets1 SECTION libs DEPENDS core
    SUMMARY "Ostrel typed text-entry control - Qt 6 Widgets library"
    DESCRIPTION "Vornel::OstrelWidget, the Ostrel control as a Qt 6 widget.")
  set(dev_depends core widgets)
  set(dev_packages "qt6-base-dev")
else()
  set(dev_depends core)
  set(dev_packages "")
endif()
vornel_debian_package(dev NAME libvornel-dev SECTION libdevel DEPENDS ${dev_depends}
  PACKAGE_DEPENDS "${dev_packages}"
  SUMMARY "Ostrel typed text-entry control - development files"
  DESCRIPTION "Headers (<Vornel/OstrelWidget>, <Vornel/Ostrel>, ...), the CMake package (find_package(Vornel)) and the pkg-config files.")
if(TARGET vornel_designer)
  vornel_debian_package(designer NAME qt6-designer-plugin-vornel SECTION devel DEPENDS widgets
    SUMMARY "Ostrel typed text-entry control - Qt Designer plugin"
    DESCRIPTION "Ostrel in the widget box of Qt 6 Designer, with its Text page and about dialog.")
endif()
if(TARGET vornel_quick_plugin)
  vornel_debian_package(quick NAME qml6-module-vornel-controls SECTION libs
    SUMMARY "Ostrel typed text-entry control - Qt Quick module"
    DESCRIPTION "The QML module Vornel.Controls (import Vornel.Controls) with its item OstrelField, the Ostrel control on Qt Quick.")
endif()
if(TARGET docs)
  vornel_debian_package(doc NAME vornel-doc SECTION doc
    SUMMARY "Ostrel typed text-entry control - API reference"
    DESCRIPTION "The reference of the C++ interface (<Vornel/OstrelWidget>, <Vornel/Ostrel>, ...) as HTML, in /usr/share/doc/vornel-doc/html, with Qt's classes linked to Qt's documentation.")
  set(CPACK_DEBIAN_DOC_PACKAGE_ARCHITECTURE all)
endif()
vornel_debian_package(tools NAME vornel-tools SECTION devel DEPENDS core
  SUMMARY "Ostrel typed text-entry control - scripting host and gallery"
  DESCRIPTION "vornel-host runs scripts against Ostrel controls; vornel-gallery shows the control on Qt widgets.")

include(CPack)

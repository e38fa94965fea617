# Installing the library: the libraries, their headers, a CMake package and pkg-config files,
# each in an install component (the Debian packages of cmake/Packages.cmake are made of them).
#
#   find_package(Vornel 1.1 REQUIRED COMPONENTS Widgets)
#   target_link_libraries(app PRIVATE Vornel::Widgets)   # or Vornel::Core, without Qt
#
# Vornel::Core is the control and the layers below it, Vornel::Forms the form files,
# Vornel::Headless the in-memory container and Vornel::Widgets the Qt binding (which finds Qt 6
# Widgets for its user); Vornel::ComponentLibrary is libvornel.so, the library a component host
# loads. Headers go to include/Vornel/ and only include/ is on a user's include path: users
# write <Vornel/OstrelWidget>, <Vornel/Ostrel>, <Vornel/HeadlessForm>, ...
#
# Components: core (the libraries without Qt and libvornel.so), widgets (the Qt binding), dev
# (headers, CMake package, pkg-config files, the link names), designer (the Designer plugin) and
# tools (vornel-host, vornel-gallery).
include(CMakePackageConfigHelpers)

set(VORNEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vornel)

# Per module (vornel_module in CMakeLists.txt): the folders of src/ whose headers it installs,
# and its Qt-style headers, <Vornel/NAME> including the header that declares NAME. A further
# module (a Qt Quick one) adds its VORNEL_DIRS_<Name> and VORNEL_HEADERS_<Name> here, its folder
# to cmake/InstallHeaders.cmake's list, and its Debian package to cmake/Packages.cmake.
set(VORNEL_HEADERS_Core
    Ostrel=control/ostrel.h Variant=runtime/variant.h Currency=runtime/currency.h
    RuntimeError=runtime/runtime_error.h Text=runtime/text.h Container=platform/container.h
    TextEditor=platform/text_editor.h PropertyBag=platform/property_bag.h
    SettingsStore=platform/settings_store.h Clipboard=platform/clipboard.h Shell=platform/shell.h
    PropertyTable=control/property_table.h EventTable=control/event_table.h
    TextPage=design/text_page.h AboutDialog=design/about_dialog.h
    EntryPoints=library/entry_points.h)
set(VORNEL_HEADERS_Forms FormFile=forms/form_file.h OstrelForm=forms/ostrel_form.h)
set(VORNEL_HEADERS_Headless HeadlessForm=headless/headless_form.h)
set(VORNEL_HEADERS_Widgets OstrelWidget=qt/ostrel_widget.h TextPageDialog=qt/text_page_dialog.h
    QtSettingsStore=qt/qt_settings.h)
set(VORNEL_DIRS_Core runtime platform format currency control library design)
set(VORNEL_DIRS_Forms forms)
set(VORNEL_DIRS_Headless headless)
set(VORNEL_DIRS_Widgets qt)

# In the build tree, the same <Vornel/NAME> headers include the sources. The headers they name
# are the public ones, which the API reference documents (cmake/Docs.cmake):
# VORNEL_PUBLIC_HEADERS (their paths under src/) and VORNEL_PUBLIC_HEADER_MAP ("PATH NAME" lines).
get_property(modules GLOBAL PROPERTY VORNEL_MODULES)
set(VORNEL_PUBLIC_HEADERS "")
set(VORNEL_PUBLIC_HEADER_MAP "")
foreach(module ${modules})
  foreach(entry ${VORNEL_HEADERS_${module}})
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 name)
    list(GET entry 1 path)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/forward/Vornel/${name}
         CONTENT "#include \"${path}\"\n" @ONLY)
    list(APPEND VORNEL_PUBLIC_HEADERS ${path})
    string(APPEND VORNEL_PUBLIC_HEADER_MAP "${path} ${name}\n")
  endforeach()
endforeach()

set(VORNEL_PC_REQUIRES_Forms "vornel-core = ${PROJECT_VERSION}")
set(VORNEL_PC_REQUIRES_Headless "vornel-forms = ${PROJECT_VERSION}")
set(VORNEL_PC_REQUIRES_Widgets "vornel-core = ${PROJECT_VERSION}, Qt6Widgets")
set(VORNEL_PC_DESCRIPTION_Core "The Ostrel typed text-entry control, without a toolkit (C++20)")
set(VORNEL_PC_DESCRIPTION_Forms "Form files of Ostrel controls (C++20)")
set(VORNEL_PC_DESCRIPTION_Headless "An in-memory container for Ostrel controls (C++20)")
set(VORNEL_PC_DESCRIPTION_Widgets "The Ostrel typed text-entry control as a Qt 6 widget (C++20)")

foreach(module ${modules})
  set(target Vornel${module})
  get_target_property(component ${target} VORNEL_COMPONENT)
  string(TOLOWER ${module} lower)
  install(TARGETS ${target} EXPORT Vornel${module}Targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component}
                  NAMELINK_COMPONENT dev
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
  install(EXPORT Vornel${module}Targets NAMESPACE Vornel:: DESTINATION ${VORNEL_CMAKE_DIR}
          COMPONENT dev)
  install(CODE "
    set(SOURCE \"${PROJECT_SOURCE_DIR}\")
    set(DIRS \"${VORNEL_DIRS_${module}}\")
    set(INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(STAGE \"${PROJECT_BINARY_DIR}/installed-headers/\${destination}/${module}\")
    set(FORWARD \"${VORNEL_HEADERS_${module}}\")
    set(EXCLUDE \"_p\\\\.h$\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallHeaders.cmake\")" COMPONENT dev)
  # pkg-config: vornel-core, vornel-forms, vornel-headless, vornel-widgets.
  set(VORNEL_PC_NAME vornel-${lower})
  set(VORNEL_PC_DESCRIPTION ${VORNEL_PC_DESCRIPTION_${module}})
  set(VORNEL_PC_REQUIRES "${VORNEL_PC_REQUIRES_${module}}")
  set(VORNEL_PC_LIBS "-lVornel${module}")
  set(VORNEL_PC_CFLAGS "")
  if(NOT BUILD_SHARED_LIBS)
    set(VORNEL_PC_CFLAGS " -DVORNEL_STATIC")
  endif()
  configure_file(cmake/vornel.pc.in vornel-${lower}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vornel-${lower}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

# libvornel.so, the library a component host loads (dlopen) and registers.
set_target_properties(vornel PROPERTIES EXPORT_NAME ComponentLibrary)
install(TARGETS vornel EXPORT VornelComponentLibraryTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT core NAMELINK_SKIP)
install(EXPORT VornelComponentLibraryTargets NAMESPACE Vornel:: DESTINATION ${VORNEL_CMAKE_DIR}
        COMPONENT dev)

configure_package_config_file(cmake/VornelConfig.cmake.in VornelConfig.cmake
                              INSTALL_DESTINATION ${VORNEL_CMAKE_DIR})
write_basic_package_version_file(VornelConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VornelConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/VornelConfigVersion.cmake
        DESTINATION ${VORNEL_CMAKE_DIR} COMPONENT dev)

# The tools.
install(TARGETS vornel-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
if(TARGET vornel-gallery)
  install(TARGETS vornel-gallery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
endif()

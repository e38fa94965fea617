# Installing the library: headers, the static libraries and a CMake package with pkg-config files.
#
#   find_package(Vornel 1.1 REQUIRED COMPONENTS Widgets)
#   target_link_libraries(app PRIVATE Vornel::Widgets)   # or Vornel::Core, without Qt
#
# Vornel::Core is the control and the layers below it; Vornel::Widgets adds the Qt binding and
# finds Qt 6 Widgets for its user. Headers go to include/vornel/<layer>/, and both
# include/vornel (the layers include each other as "control/ostrel.h") and include (for
# <vornel/qt/ostrel_widget.h>) are on the include path.
include(CMakePackageConfigHelpers)

set(VORNEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vornel)
set(vornel_core_libraries vornel_runtime vornel_platform vornel_format vornel_control)
set_target_properties(vornel_runtime PROPERTIES EXPORT_NAME Runtime)
set_target_properties(vornel_platform PROPERTIES EXPORT_NAME Platform)
set_target_properties(vornel_format PROPERTIES EXPORT_NAME Format)
set_target_properties(vornel_control PROPERTIES EXPORT_NAME Control)

add_library(vornel_core INTERFACE)
target_link_libraries(vornel_core INTERFACE vornel_control)
target_include_directories(vornel_core INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set_target_properties(vornel_core PROPERTIES EXPORT_NAME Core)
add_library(Vornel::Core ALIAS vornel_core)

install(TARGETS ${vornel_core_libraries} vornel_core EXPORT VornelCoreTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VornelCoreTargets NAMESPACE Vornel:: DESTINATION ${VORNEL_CMAKE_DIR})
foreach(dir runtime platform format currency control library design)
  install(DIRECTORY src/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vornel/${dir}
          FILES_MATCHING PATTERN "*.h")
endforeach()

if(TARGET vornel_qt)
  set_target_properties(vornel_qt PROPERTIES EXPORT_NAME Widgets)
  target_include_directories(vornel_qt INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  add_library(Vornel::Widgets ALIAS vornel_qt)
  # The toolbox picture's compiled resource goes with the archive (an object library).
  install(TARGETS vornel_qt ${vornel_qt_resource_targets} EXPORT VornelWidgetsTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/vornel-objects)
  install(EXPORT VornelWidgetsTargets NAMESPACE Vornel:: DESTINATION ${VORNEL_CMAKE_DIR})
  install(DIRECTORY src/qt/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vornel/qt
          FILES_MATCHING PATTERN "*.h" PATTERN "*_p.h" EXCLUDE)
  configure_file(cmake/vornel-widgets.pc.in vornel-widgets.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vornel-widgets.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

configure_package_config_file(cmake/VornelConfig.cmake.in VornelConfig.cmake
                              INSTALL_DESTINATION ${VORNEL_CMAKE_DIR})
write_basic_package_version_file(VornelConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VornelConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/VornelConfigVersion.cmake
        DESTINATION ${VORNEL_CMAKE_DIR})
# The archives in link order, the highest layer first (a layer of ports only has none).
set(VORNEL_PC_CORE_LIBS "")
foreach(library vornel_control vornel_format vornel_platform vornel_runtime)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    string(APPEND VORNEL_PC_CORE_LIBS " -l${library}")
  endif()
endforeach()
configure_file(cmake/vornel-core.pc.in vornel-core.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vornel-core.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

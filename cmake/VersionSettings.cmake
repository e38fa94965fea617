# The library's version and copyright line, shown by its version information
# (src/library/version_info.h) and its about dialog. The copyright is a placeholder; a release
# build sets its own (cmake -DVORNEL_MAKER_COPYRIGHT=...), with the maker's other texts
# (cmake/MakerSettings.cmake).
set(VORNEL_VERSION 1.1.4)
set(VORNEL_MAKER_COPYRIGHT "Copyright (C) Example Company" CACHE STRING
    "The maker's copyright line")

# Gives `target` (which compiles src/library) the generated library/version_settings.inc. Needs
# cmake/MakerSettings.cmake for the company name.
function(vornel_version_settings target)
  string(REPLACE "." ";" parts ${VORNEL_VERSION})
  list(GET parts 0 VORNEL_VERSION_MAJOR)
  list(GET parts 1 VORNEL_VERSION_MINOR)
  list(GET parts 2 VORNEL_VERSION_REVISION)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/library/version_settings.inc.in
                 ${generated}/library/version_settings.inc @ONLY)
  target_include_directories(${target} PRIVATE ${generated})
endfunction()

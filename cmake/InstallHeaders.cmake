# Installs headers as users include them (run by `cmake --install`, see cmake/Install.cmake):
# SOURCE/src/DIR/*.h go to PREFIX/INCLUDEDIR/Vornel/DIR/, with the library's own includes
# ("control/ostrel.h") written as <Vornel/control/ostrel.h>, so that only PREFIX/INCLUDEDIR is on
# a user's include path; each NAME=PATH of FORWARD becomes the header <Vornel/NAME>, which
# includes <Vornel/PATH>. EXCLUDE: a regular expression of file names left out.
#   SOURCE DIRS INCLUDEDIR STAGE FORWARD EXCLUDE
set(layers "runtime|platform|format|currency|control|library|design|forms|headless|qt|quick")
foreach(dir ${DIRS})
  file(GLOB headers ${SOURCE}/src/${dir}/*.h)
  set(staged)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    if(EXCLUDE AND name MATCHES "${EXCLUDE}")
      continue()
    endif()
    file(READ ${header} text)
    string(REGEX REPLACE "#include \"((${layers})/[^\"]+)\"" "#include <Vornel/\\1>" text "${text}")
    file(WRITE ${STAGE}/${dir}/${name} "${text}")
    list(APPEND staged ${STAGE}/${dir}/${name})
  endforeach()
  file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${INCLUDEDIR}/Vornel/${dir} TYPE FILE
       FILES ${staged})
endforeach()
set(forwarders)
foreach(entry ${FORWARD})
  string(REPLACE "=" ";" entry ${entry})
  list(GET entry 0 name)
  list(GET entry 1 path)
  file(WRITE ${STAGE}/${name} "#include <Vornel/${path}>\n")
  list(APPEND forwarders ${STAGE}/${name})
endforeach()
if(forwarders)
  file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${INCLUDEDIR}/Vornel TYPE FILE
       FILES ${forwarders})
endif()

# Writes a Doxygen tag file that links the Qt classes the public headers name to Qt 6's own
# documentation (https://doc.qt.io/qt-6/<class in lower case>.html): Debian ships Qt 6's headers
# but no tag file for them, and the reference needs no more than the classes' pages.
#   cmake -DHEADERS="a.h;b.h" -DQT_HEADERS=/usr/include/.../qt6 -DOUTPUT=qt6.tags -P QtTagFile.cmake
# A name is a Qt class when Qt installs a header of that name (<QtWidgets/QWidget>), which tells
# a class from a macro or a word that only looks like one. Without Qt (QT_HEADERS empty) the tag
# file is empty.
set(classes "")
foreach(header ${HEADERS})
  file(READ ${header} text)
  string(REGEX MATCHALL "Q[A-Z][A-Za-z0-9]+" names "${text}")
  list(APPEND classes ${names})
endforeach()
list(REMOVE_DUPLICATES classes)
list(SORT classes)
set(tags "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<tagfile>\n")
foreach(class ${classes})
  if(QT_HEADERS)
    file(GLOB found ${QT_HEADERS}/Qt*/${class})
  else()
    set(found "")
  endif()
  if(found)
    string(TOLOWER ${class} page)
    string(APPEND tags "  <compound kind=\"class\">\n    <name>${class}</name>\n"
           "    <filename>${page}.html</filename>\n  </compound>\n")
  endif()
endforeach()
string(APPEND tags "</tagfile>\n")
# Written only when it changes, so that the reference is not made again for nothing.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${tags}" @ONLY)

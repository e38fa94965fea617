# Makes the Debian packages with cpack, checks what each holds and depends on, unpacks them all
# into a scratch root and builds and runs examples/embed against that root alone.
#   BUILD: the build tree   SOURCE: the project   WORK: a folder this test may replace
#   PLUGINS: where Debian's Qt 6 Designer looks for plugins, relative to /usr
#   QML: where the QML module goes, relative to /usr (empty without Qt Quick)
#   DOCS: whether the API reference is made (vornel-doc)
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/consumer.cmake)

run(cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages)
file(GLOB debs ${WORK}/packages/*.deb)

# Each package: the files it must hold, and what it must depend on.
set(expect_libvornelcore1 usr/lib/libVornelCore.so.1 usr/lib/libVornelForms.so.1
    usr/lib/libVornelHeadless.so.1 usr/lib/libvornel.so)
set(depends_libvornelcore1 "libstdc\\+\\+6")
set(expect_libvornelwidgets1 usr/lib/libVornelWidgets.so.1)
set(depends_libvornelwidgets1 "libvornelcore1 \\(= [0-9.]+\\)" "libqt6widgets6")
set(expect_libvornel-dev usr/include/Vornel/OstrelWidget usr/include/Vornel/Ostrel
    usr/include/Vornel/control/ostrel.h usr/lib/libVornelCore.so usr/lib/libVornelWidgets.so
    usr/lib/cmake/Vornel/VornelConfig.cmake usr/lib/pkgconfig/vornel-widgets.pc)
set(depends_libvornel-dev "libvornelwidgets1 \\(= [0-9.]+\\)" "qt6-base-dev")
set(expect_qt6-designer-plugin-vornel usr/${PLUGINS}/designer/libvornel_designer.so)
set(depends_qt6-designer-plugin-vornel "libvornelwidgets1 \\(= [0-9.]+\\)" "libqt6designer6")
set(expect_vornel-tools usr/bin/vornel-host usr/bin/vornel-gallery)
set(depends_vornel-tools "libvornelcore1 \\(= [0-9.]+\\)" "libqt6widgets6")

# The API reference: its start page and the widget's page, which links Qt's classes to Qt's own
# documentation.
set(expect_vornel-doc usr/share/doc/vornel-doc/html/index.html
    usr/share/doc/vornel-doc/html/classVornel_1_1OstrelWidget.html)
set(depends_vornel-doc "")
set(architecture_vornel-doc all)

if(QML)
  set(expect_qml6-module-vornel-controls usr/${QML}/Vornel/Controls/qmldir
      usr/${QML}/Vornel/Controls/vornel_quick.qmltypes
      usr/${QML}/Vornel/Controls/libvornel_quick_plugin.so)
  set(depends_qml6-module-vornel-controls "libqt6quick6" "libqt6qml6")
endif()

set(root ${WORK}/root)
set(packages "")
foreach(deb ${debs})
  execute_process(COMMAND dpkg-deb --field ${deb} Package OUTPUT_VARIABLE package
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
  execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents)
  execute_process(COMMAND dpkg-deb --field ${deb} Architecture OUTPUT_VARIABLE architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(DEFINED architecture_${package} AND NOT architecture STREQUAL architecture_${package})
    message(FATAL_ERROR "${package} is for ${architecture}, not ${architecture_${package}}")
  endif()
  list(APPEND packages ${package})
  if(NOT DEFINED expect_${package})
    message(FATAL_ERROR "an unexpected package: ${package}")
  endif()
  foreach(file ${expect_${package}})
    string(REPLACE "." "\\." pattern "./${file}")
    string(REPLACE "+" "\\+" pattern "${pattern}")
    if(NOT contents MATCHES " ${pattern}( |\n)")
      message(FATAL_ERROR "${package} does not hold /${file}:\n${contents}")
    endif()
  endforeach()
  foreach(dependency ${depends_${package}})
    if(NOT depends MATCHES "(^|, )${dependency}")
      message(FATAL_ERROR "${package} does not depend on ${dependency}: ${depends}")
    endif()
  endforeach()
  run(dpkg-deb --extract ${deb} ${root})
endforeach()
list(SORT packages)
set(all libvornel-dev libvornelcore1 libvornelwidgets1 qt6-designer-plugin-vornel vornel-tools)
if(QML)
  list(APPEND all qml6-module-vornel-controls)
endif()
if(DOCS)
  list(APPEND all vornel-doc)
  file(READ ${root}/usr/share/doc/vornel-doc/html/classVornel_1_1OstrelWidget.html page)
  if(NOT page MATCHES "href=\"https://doc.qt.io/qt-6/qwidget.html\"")
    message(FATAL_ERROR "the widget's page does not link QWidget to Qt's documentation")
  endif()
endif()
list(SORT all)
if(NOT packages STREQUAL all)
  message(FATAL_ERROR "made ${packages}, not ${all}")
endif()

# The program finds the package in the root alone, and runs on the root's libraries.
build_project(${SOURCE}/examples/embed ${WORK}/embed ${root}/usr)
execute_process(COMMAND ldd ${WORK}/embed/embed OUTPUT_VARIABLE libraries)
if(NOT libraries MATCHES "libVornelWidgets.so.1 => ${root}/usr/lib/")
  message(FATAL_ERROR "embed does not run on the unpacked libraries:\n${libraries}")
endif()
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${WORK} ${WORK}/embed/embed --check)

# vornel-host records the libvornel.so installed beside it.
run(${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/data ${root}/usr/bin/vornel-host -e register)
file(READ ${WORK}/data/vornel/registry.json registry)
file(REAL_PATH ${root}/usr/lib/libvornel.so library)
string(FIND "${registry}" "\"file\": \"${library}\"" found)
if(found EQUAL -1)
  message(FATAL_ERROR "vornel-host registered another file:\n${registry}")
endif()

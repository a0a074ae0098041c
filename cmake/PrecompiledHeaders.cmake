# Most of the compile time of a file here goes to the same headers: Qt's
# widgets and QTest, GoogleTest and the standard library. Each kind of target
# gets them precompiled once a build tree, shared by all the targets of that
# kind whose flags match; the code generated stays the same. A precompiled
# header made with other flags is refused with -Winvalid-pch, an error where
# warnings are. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, as a
# check that every file includes what it uses.

set(quintelle_std_headers <algorithm> <array> <cstdint> <filesystem> <fstream> <functional>
  <memory> <optional> <string> <vector>)
# The game's windows and the platform: the toolkit-free folders get none, so
# that a Qt include there still fails to build.
set(quintelle_qt_headers ${quintelle_std_headers} <QApplication> <QCloseEvent> <QImage>
  <QKeyEvent> <QLabel> <QLayout> <QLineEdit> <QMainWindow> <QMessageBox> <QPainter>
  <QPointer> <QPushButton> <QString> <QTimer> <QWidget>)
set(quintelle_qt_test_headers ${quintelle_qt_headers} <QAction> <QGroupBox> <QInputDialog>
  <QRadioButton> <QTest>)
set(quintelle_gtest_headers ${quintelle_std_headers} <gtest/gtest.h>)

# A precompiled header costs about two files' compile time and saves about
# two thirds of each file's: kinds with fewer files go without.
set(quintelle_precompiled_minimum 4)

function(quintelle_targets_below directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    quintelle_targets_below(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The kind of headers a target's files use, from what it links.
function(quintelle_header_kind target result)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(kind "")
  if("Qt6::Test" IN_LIST libraries)
    set(kind qt_test)
  elseif("GTest::gtest_main" IN_LIST libraries OR "GTest::gtest" IN_LIST libraries)
    set(kind gtest)
  elseif(target MATCHES "^quintelle_(platform|windows)$" OR "quintelle_windows" IN_LIST libraries
      OR "quintelle_platform" IN_LIST libraries)
    set(kind qt)
  endif()
  set(${result} ${kind} PARENT_SCOPE)
endfunction()

# The programs' moc files are included by their sources, which leaves the
# file that gathers a target's moc output empty: loading a precompiled header
# there would cost about a second each for nothing.
function(quintelle_skip_empty_moc)
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "EXECUTABLE" AND automoc)
      get_target_property(folder ${target} BINARY_DIR)
      set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# Groups every target of the project by its kind of headers and its flags,
# then gives each group large enough one precompiled header, made by its first
# target and reused by the others.
function(quintelle_precompile_headers)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  quintelle_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(groups "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
      continue()
    endif()
    quintelle_header_kind(${target} kind)
    if(NOT kind)
      continue()
    endif()
    # QTest's macros hold each program's folders, for QFINDTESTDATA, which no
    # test uses: without them all the Qt Test programs share one header.
    if(kind STREQUAL "qt_test")
      target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    endif()
    # Flags that the precompiled header must share: the options other than
    # warnings, and Qt's -fPIC.
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(FILTER options EXCLUDE REGEX "^-W")
    get_target_property(libraries ${target} LINK_LIBRARIES)
    list(FILTER libraries INCLUDE REGEX "^(Qt6::|quintelle_(platform|windows)$)")
    if(libraries OR target MATCHES "^quintelle_(platform|windows)$")
      list(APPEND options -fPIC)
    endif()
    set(key "${kind} ${options}")
    string(MD5 group "${key}")
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(group_${group}_kind ${kind})
      set(group_${group}_targets "")
      set(group_${group}_files 0)
    endif()
    list(APPEND group_${group}_targets ${target})
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    math(EXPR group_${group}_files "${group_${group}_files} + ${count}")
  endforeach()
  foreach(group ${groups})
    if(group_${group}_files LESS quintelle_precompiled_minimum)
      continue()
    endif()
    list(POP_FRONT group_${group}_targets first)
    target_precompile_headers(${first} PRIVATE ${quintelle_${group_${group}_kind}_headers})
    foreach(target ${group_${group}_targets})
      target_precompile_headers(${target} REUSE_FROM ${first})
    endforeach()
    quintelle_skip_empty_moc(${first} ${group_${group}_targets})
  endforeach()
endfunction()

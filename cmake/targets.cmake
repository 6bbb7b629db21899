# How a folder becomes a target. Every .cpp file below the folder is a source: there is no list to keep.

set(TQ_STANDARD_HEADERS <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <mutex> <optional> <set>
    <span> <string> <string_view> <unordered_map> <unordered_set> <variant> <vector>)
set(TQ_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${TQ_EMPTY_SOURCE} CONTENT "")

# tq_precompile(NAME HEADERS ... [LINK ...]): outside headers compiled once for all the targets that name them.
function(tq_precompile name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINK")
    add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${TQ_EMPTY_SOURCE})
    target_link_libraries(pch_${name} PRIVATE ${arg_LINK})
    target_precompile_headers(pch_${name} PRIVATE ${TQ_STANDARD_HEADERS} ${arg_HEADERS})
endfunction()

tq_precompile(standard)
tq_precompile(qt HEADERS <QApplication> <QDialog> <QBoxLayout> <QLabel> <QMenu> <QPainter> <QPointer> <QPushButton>
              <QTimer> <QTreeWidget> <QTableWidget> <QtGui/qevent.h> LINK Qt6::Widgets)

# tq_target(NAME STATIC|SHARED|PROGRAM [FOLDERS ...] [FILES ...] [EXCEPT regex] [PCH name]
#           [LINK ...] [PRIVATE ...] [NEEDS ...])
# LINK is passed on to the target's users and PRIVATE is not; NEEDS names what it loads or starts when it runs.
function(tq_target name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PCH;EXCEPT" "FOLDERS;FILES;LINK;PRIVATE;NEEDS")
    list(TRANSFORM arg_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    list(APPEND patterns ${arg_FILES})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
    endif()
    if(NOT sources)
        set(sources ${TQ_EMPTY_SOURCE})
    endif()
    if(NOT arg_PCH)
        set(arg_PCH standard)
    endif()

    if(kind STREQUAL PROGRAM)
        add_executable(${name} ${sources})
    else()
        add_library(${name} ${kind} ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_LINK} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM pch_${arg_PCH})
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
endfunction()

# tq_export_only(TARGET symbol ...): the shared library shows these symbols and nothing else.
function(tq_export_only name)
    list(JOIN ARGN "; " symbols)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${symbols}; local: *; };\n")
    target_link_options(${name} PRIVATE -Wl,--version-script=${script})
endfunction()

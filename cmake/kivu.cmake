# kivu_library(NAME DIR [DEPS ...])
# One static library per folder: sources under src/ (globbed), public headers
# under include/, and resources (data-window definitions, schema SQL) under
# resources/ compiled in under the prefix /<NAME>.
function(kivu_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h)
  if(NOT _src)
    # A library whose sources have not landed yet still links.
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_stub} "// empty\n")
    set(_src ${_stub})
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  file(GLOB_RECURSE _res CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/resources/*)
  if(_res)
    qt_add_resources(${name} "${name}_resources" PREFIX "/${name}" BASE resources FILES ${_res})
  endif()
  kivu_include_node(${name} FOLDERS ${CMAKE_CURRENT_SOURCE_DIR} TARGETS ${name})
endfunction()

# kivu_tests(NAME [DEPS ...]): one GoogleTest executable from tests/*.cpp.
function(kivu_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT _tests)
    return()
  endif()
  add_executable(${name} ${_tests})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
  # A library's tests may include its own headers and the test helpers of
  # the libraries it stands on.
  kivu_include_node(${name} TESTS FOLDERS ${CMAKE_CURRENT_SOURCE_DIR}/tests TARGETS ${name})
endfunction()

# The include graph. Every library, test program and program records the
# folders it owns; at the end of the configure kivu_write_include_graph()
# writes, for each of them, its folders, its include directories and the
# project targets it links (its DEPS), and the test include_graph reads every
# source and header and fails on an #include of a header that belongs to a
# library its owner does not link (directly or through its DEPS), or on DEPS
# that go round in a circle (cmake/check_includes.cmake).
#
# kivu_include_node(NAME [TESTS] FOLDERS path... TARGETS target... [DEPS node...])
# A node of the graph: the files under FOLDERS (folders or single files; the
# longest one holding a file owns it) may include the headers of the nodes
# its TARGETS link and those named in DEPS, and of the nodes these stand on.
# A TESTS node (a test program, or test helpers kept beside a library's
# headers) may also include the test helpers of the libraries it stands on.
function(kivu_include_node name)
  cmake_parse_arguments(ARG "TESTS" "" "FOLDERS;TARGETS;DEPS" ${ARGN})
  if(ARG_TESTS)
    set_property(GLOBAL PROPERTY KIVU_INCLUDE_NODE_${name}_TESTS TRUE)
  endif()
  set_property(GLOBAL APPEND PROPERTY KIVU_INCLUDE_NODES ${name})
  set_property(GLOBAL PROPERTY KIVU_INCLUDE_NODE_${name}_FOLDERS ${ARG_FOLDERS})
  set_property(GLOBAL PROPERTY KIVU_INCLUDE_NODE_${name}_TARGETS ${ARG_TARGETS})
  set_property(GLOBAL APPEND PROPERTY KIVU_INCLUDE_NODE_${name}_DEPS ${ARG_DEPS})
endfunction()

# kivu_folder(LIB NAME PATHS path... [DEPS name...])
# Gives folders (or files) inside library LIB an order: the node LIB/NAME
# owns LIB's PATHS (relative to LIB's folder, e.g. src/dispatch and
# include/vehicles/dispatch) and may include, inside LIB, only what the
# folders named in DEPS own (LIB/<name>, and what these include); outside
# LIB, whatever LIB links. The rest of LIB stands on all of its folders.
# Call it after kivu_library(LIB ...), in LIB's CMakeLists.txt.
function(kivu_folder lib name)
  cmake_parse_arguments(ARG "" "" "PATHS;DEPS" ${ARGN})
  set(_folders)
  foreach(p ${ARG_PATHS})
    list(APPEND _folders ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  set(_deps)
  foreach(d ${ARG_DEPS})
    list(APPEND _deps ${lib}/${d})
  endforeach()
  get_property(_lib_targets GLOBAL PROPERTY KIVU_INCLUDE_NODE_${lib}_TARGETS)
  # The folder reads LIB's include directories and links what LIB links,
  # but not LIB itself: the node LIB is the rest of the library.
  kivu_include_node(${lib}/${name} FOLDERS ${_folders} DEPS ${_deps})
  set_property(GLOBAL PROPERTY KIVU_INCLUDE_NODE_${lib}/${name}_WITHIN ${lib})
  set_property(GLOBAL APPEND PROPERTY KIVU_INCLUDE_NODE_${lib}_DEPS ${lib}/${name})
endfunction()

# Writes the graph for the check (build/include_graph.cmake) and adds the
# test; called once, at the end of the top-level CMakeLists.txt.
function(kivu_write_include_graph)
  get_property(_nodes GLOBAL PROPERTY KIVU_INCLUDE_NODES)
  # Which node each project target stands for.
  foreach(n ${_nodes})
    get_property(_targets GLOBAL PROPERTY KIVU_INCLUDE_NODE_${n}_TARGETS)
    foreach(t ${_targets})
      set(_node_of_${t} ${n})
    endforeach()
  endforeach()
  set(_out "# Written by kivu_write_include_graph() (cmake/kivu.cmake); do not edit.\n")
  string(APPEND _out "set(KIVU_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")\n")
  string(APPEND _out "set(KIVU_NODES \"${_nodes}\")\n")
  set(_public)
  foreach(n ${_nodes})
    get_property(_folders GLOBAL PROPERTY KIVU_INCLUDE_NODE_${n}_FOLDERS)
    get_property(_targets GLOBAL PROPERTY KIVU_INCLUDE_NODE_${n}_TARGETS)
    get_property(_deps GLOBAL PROPERTY KIVU_INCLUDE_NODE_${n}_DEPS)
    get_property(_within GLOBAL PROPERTY KIVU_INCLUDE_NODE_${n}_WITHIN)
    set(_dirs)
    if(_within)
      # A folder of a library: the library's include directories, and what
      # the library links.
      get_property(_targets GLOBAL PROPERTY KIVU_INCLUDE_NODE_${_within}_TARGETS)
    endif()
    foreach(t ${_targets})
      get_target_property(_type ${t} TYPE)
      set(_links)
      if(NOT _type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(_inc ${t} INCLUDE_DIRECTORIES)
        if(_inc)
          list(APPEND _dirs ${_inc})
        endif()
        get_target_property(_links ${t} LINK_LIBRARIES)
      endif()
      get_target_property(_ilinks ${t} INTERFACE_LINK_LIBRARIES)
      get_target_property(_iinc ${t} INTERFACE_INCLUDE_DIRECTORIES)
      if(_iinc)
        list(APPEND _public ${_iinc})
      endif()
      foreach(l ${_links} ${_ilinks})
        if(DEFINED _node_of_${l} AND NOT _node_of_${l} STREQUAL n)
          if(_within AND _node_of_${l} STREQUAL _within)
            continue()
          endif()
          list(APPEND _deps ${_node_of_${l}})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _deps)
    list(FILTER _dirs INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/")
    list(REMOVE_DUPLICATES _dirs)
    string(APPEND _out "set(\"KIVU_NODE_${n}_FOLDERS\" \"${_folders}\")\n")
    string(APPEND _out "set(\"KIVU_NODE_${n}_DEPS\" \"${_deps}\")\n")
    string(APPEND _out "set(\"KIVU_NODE_${n}_DIRS\" \"${_dirs}\")\n")
    get_property(_tests GLOBAL PROPERTY KIVU_INCLUDE_NODE_${n}_TESTS)
    if(_tests)
      string(APPEND _out "set(\"KIVU_NODE_${n}_TESTS\" TRUE)\n")
    endif()
  endforeach()
  list(FILTER _public INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/")
  list(REMOVE_DUPLICATES _public)
  string(APPEND _out "set(KIVU_PUBLIC_DIRS \"${_public}\")\n")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/include_graph.cmake CONTENT "${_out}" @ONLY)
  add_test(NAME include_graph
           COMMAND ${CMAKE_COMMAND} -DGRAPH=${PROJECT_BINARY_DIR}/include_graph.cmake
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
  set_tests_properties(include_graph PROPERTIES LABELS include_graph)
endfunction()

# The check itself, on a small graph with a fault of each kind.
function(kivu_include_graph_selftest)
  set(_graph ${PROJECT_SOURCE_DIR}/cmake/tests/include_graph/graph.cmake)
  set(_check ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
  add_test(NAME include_graph_finds_includes_upwards
           COMMAND ${CMAKE_COMMAND} -DGRAPH=${_graph} -P ${_check})
  set_tests_properties(include_graph_finds_includes_upwards PROPERTIES LABELS include_graph
    PASS_REGULAR_EXPRESSION "include graph: 3 fault\\(s\\).*big/src/a.cpp: #include \"big/b/b.h\": big/a does not stand on big/b.*high/src/high.cpp: #include \"big/a/a.h\": high does not stand on big/a.*low/src/low.cpp: #include \"high/high.h\": low does not stand on high")
  add_test(NAME include_graph_finds_circles
           COMMAND ${CMAKE_COMMAND} -DGRAPH=${_graph} -DCIRCLE=ON -P ${_check})
  set_tests_properties(include_graph_finds_circles PROPERTIES LABELS include_graph
    PASS_REGULAR_EXPRESSION "the DEPS go round in a circle: (low -> high -> low|high -> low -> high)")
endfunction()

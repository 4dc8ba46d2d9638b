# cmake -DGRAPH=<build>/include_graph.cmake -P check_includes.cmake
#
# Reads every source and header of every node of the include graph (the
# libraries, their tests and the programs, see kivu_write_include_graph in
# kivu.cmake) and fails, naming the file and the line, when
#   - a file includes a header that belongs to a node its own node does not
#     stand on (its DEPS, and theirs, and so on), or
#   - the DEPS go round in a circle.
# A test program may also include the test helpers of the nodes it stands
# on. An #include is looked up as the compiler does: beside the file, in the
# node's own include directories, then in every node's public ones; one
# found nowhere (Qt, the system, generated files) is no project header.
cmake_minimum_required(VERSION 3.25)

if(NOT GRAPH OR NOT EXISTS "${GRAPH}")
  message(FATAL_ERROR "check_includes: no graph (-DGRAPH=<build>/include_graph.cmake)")
endif()
include("${GRAPH}")

set(_faults)

# --- the DEPS: closures and circles ------------------------------------------

# Depth first; a node met again while it is still open closes a circle.
function(_visit n path)
  get_property(_state GLOBAL PROPERTY _state_${n})
  if(_state STREQUAL "done")
    return()
  endif()
  if(_state STREQUAL "open")
    list(FIND path ${n} _at)
    list(SUBLIST path ${_at} -1 _circle)
    list(APPEND _circle ${n})
    list(JOIN _circle " -> " _text)
    set_property(GLOBAL APPEND PROPERTY _circles "${_text}")
    return()
  endif()
  set_property(GLOBAL PROPERTY _state_${n} open)
  set(_closure)
  foreach(d ${KIVU_NODE_${n}_DEPS})
    if(NOT d IN_LIST KIVU_NODES)
      set_property(GLOBAL APPEND PROPERTY _unknown "${n} names ${d}, which is no library")
      continue()
    endif()
    _visit(${d} "${path};${n}")
    get_property(_sub GLOBAL PROPERTY _closure_${d})
    list(APPEND _closure ${d} ${_sub})
  endforeach()
  list(REMOVE_DUPLICATES _closure)
  set_property(GLOBAL PROPERTY _closure_${n} "${_closure}")
  set_property(GLOBAL PROPERTY _state_${n} done)
endfunction()

foreach(n ${KIVU_NODES})
  _visit(${n} "")
endforeach()

get_property(_circles GLOBAL PROPERTY _circles)
list(REMOVE_DUPLICATES _circles)
foreach(c ${_circles})
  list(APPEND _faults "the DEPS go round in a circle: ${c}")
endforeach()
get_property(_unknown GLOBAL PROPERTY _unknown)
list(APPEND _faults ${_unknown})

# --- which node owns a file --------------------------------------------------

# Folders longest first, so that the first one holding a file owns it.
set(_folders)
foreach(n ${KIVU_NODES})
  foreach(f ${KIVU_NODE_${n}_FOLDERS})
    string(LENGTH "${f}" _len)
    math(EXPR _key "100000 - ${_len}")
    list(APPEND _folders "${_key}|${f}|${n}")
    set("_owner_of_${f}" ${n})
  endforeach()
endforeach()
list(SORT _folders)
set(_ordered)
foreach(entry ${_folders})
  string(REPLACE "|" ";" _parts "${entry}")
  list(GET _parts 1 _f)
  list(APPEND _ordered "${_f}")
endforeach()

function(_owner file out)
  foreach(f ${_ordered})
    if(file STREQUAL f)
      set(${out} "${_owner_of_${f}}" PARENT_SCOPE)
      return()
    endif()
    string(FIND "${file}" "${f}/" _at)
    if(_at EQUAL 0)
      set(${out} "${_owner_of_${f}}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# What a node may include besides itself: what it stands on, and for a test
# program also the tests of those.
foreach(n ${KIVU_NODES})
  get_property(_allowed GLOBAL PROPERTY _closure_${n})
  if(KIVU_NODE_${n}_TESTS)
    foreach(m ${KIVU_NODES})
      if(NOT KIVU_NODE_${m}_TESTS)
        continue()
      endif()
      foreach(f ${KIVU_NODE_${m}_FOLDERS})
        get_filename_component(_parent "${f}" DIRECTORY)
        _owner("${_parent}" _lib)
        if(_lib AND _lib IN_LIST _allowed)
          list(APPEND _allowed ${m})
        endif()
      endforeach()
    endforeach()
  endif()
  set(_allowed_${n} ${n} ${_allowed})
endforeach()

# --- the files ---------------------------------------------------------------

set(_files)
foreach(f ${_ordered})
  if(IS_DIRECTORY "${f}")
    file(GLOB_RECURSE _found LIST_DIRECTORIES false "${f}/*.h" "${f}/*.hpp" "${f}/*.cpp")
    list(APPEND _files ${_found})
  elseif(EXISTS "${f}")
    list(APPEND _files "${f}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _files)
list(SORT _files)

set(_checked 0)
foreach(file ${_files})
  _owner("${file}" _node)
  if(NOT _node)
    continue()
  endif()
  math(EXPR _checked "${_checked} + 1")
  get_filename_component(_here "${file}" DIRECTORY)
  file(STRINGS "${file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${_lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _inc "${line}")
    set(_found "")
    foreach(d "${_here}" ${KIVU_NODE_${_node}_DIRS} ${KIVU_PUBLIC_DIRS})
      if(EXISTS "${d}/${_inc}" AND NOT IS_DIRECTORY "${d}/${_inc}")
        get_filename_component(_found "${d}/${_inc}" ABSOLUTE)
        break()
      endif()
    endforeach()
    if(NOT _found)
      continue()
    endif()
    _owner("${_found}" _theirs)
    if(NOT _theirs OR _theirs IN_LIST _allowed_${_node})
      continue()
    endif()
    file(RELATIVE_PATH _rel "${KIVU_SOURCE_DIR}" "${file}")
    # A library with ordered folders: its own node is the rest of it, which
    # stands on all of them.
    set(_what "${_theirs}")
    foreach(d ${KIVU_NODE_${_theirs}_DEPS})
      string(FIND "${d}" "${_theirs}/" _at)
      if(_at EQUAL 0)
        set(_what "${_theirs} (its files outside its ordered folders)")
        break()
      endif()
    endforeach()
    list(APPEND _faults
         "${_rel}: #include \"${_inc}\": ${_node} does not stand on ${_what} (add it to the DEPS of ${_node}, or move the header below it)")
  endforeach()
endforeach()

list(LENGTH _faults _count)
if(_count GREATER 0)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "include graph: ${_count} fault(s)\n  ${_text}")
endif()
list(LENGTH KIVU_NODES _nodes)
message(STATUS "include graph: ${_checked} files of ${_nodes} libraries and programs, no fault")

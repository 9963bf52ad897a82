# tamrisk_embed_resources(<target> NAME TYPE FILE [NAME TYPE FILE ...])
#
# Embeds files as resources of <target>, found at run time by plat::LoadResource(module, name,
# type), names and types without regard to case:
#   - a shared or module library exports them through TamriskResources;
#   - an executable registers them as the program's own resources (plat::ProgramModule());
#   - a static library hands them on to every program that links it, as that program's own.
# FILE may be relative to the calling folder and may be the output of a custom command.
# Type BITMAP takes a BMP file and stores it as a packed DIB. See README.md beside this file.
include_guard(GLOBAL)

set(_TAMRISK_EMBED_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/../../src)
cmake_path(NORMAL_PATH _TAMRISK_EMBED_INCLUDE)

function(tamrisk_embed_resources target)
  set(_args ${ARGN})
  list(LENGTH _args _n)
  math(EXPR _rem "${_n} % 3")
  if(_n EQUAL 0 OR NOT _rem EQUAL 0)
    message(FATAL_ERROR "tamrisk_embed_resources(${target}): expects NAME TYPE FILE triples")
  endif()
  set(_cmd_args)
  set(_files)
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE 0 ${_last} 3)
    math(EXPR _t "${_i} + 1")
    math(EXPR _f "${_i} + 2")
    list(GET _args ${_i} _name)
    list(GET _args ${_t} _type)
    list(GET _args ${_f} _file)
    cmake_path(ABSOLUTE_PATH _file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    list(APPEND _cmd_args ${_name} ${_type} ${_file})
    list(APPEND _files ${_file})
  endforeach()

  # A target may be given resources by more than one call: one source per call.
  get_property(_count TARGET ${target} PROPERTY TAMRISK_RESOURCE_SETS)
  if(NOT _count)
    set(_count 0)
  endif()
  math(EXPR _next "${_count} + 1")
  set_property(TARGET ${target} PROPERTY TAMRISK_RESOURCE_SETS ${_next})
  set(_base ${target}_resources)
  if(_count GREATER 0)
    set(_base ${target}_resources${_count})
  endif()

  get_target_property(_kind ${target} TYPE)
  set(_mode)
  if(_kind STREQUAL "EXECUTABLE" OR _kind STREQUAL "STATIC_LIBRARY")
    set(_mode --program)
  elseif(NOT _kind STREQUAL "SHARED_LIBRARY" AND NOT _kind STREQUAL "MODULE_LIBRARY")
    message(FATAL_ERROR "tamrisk_embed_resources(${target}): cannot embed into a ${_kind}")
  endif()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${_base}.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND embed_resources ${_mode} ${_out} ${_cmd_args}
    DEPENDS embed_resources ${_files}
    COMMENT "Embedding resources of ${target}"
    VERBATIM)

  if(_kind STREQUAL "STATIC_LIBRARY")
    # Nothing in a static library refers to the table, so the linker would leave it out:
    # the object goes straight onto the link line of every program linking the library.
    add_library(${_base} OBJECT ${_out})
    target_include_directories(${_base} PRIVATE ${_TAMRISK_EMBED_INCLUDE})
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${_base}>)
    add_dependencies(${target} ${_base})
  else()
    target_sources(${target} PRIVATE ${_out})
    target_include_directories(${target} PRIVATE ${_TAMRISK_EMBED_INCLUDE})
  endif()
endfunction()

# Checks the layering by reading #include lines: each folder of engine/
# includes only itself and the folders below it, and nothing of the
# application; in the application, controls/ uses no screen folder and no
# screen folder uses shell/ (screens report to the shell through signals and
# callbacks it wires). Run by CTest (test "layers"); by hand:
#   cmake -DSOURCE_DIR=<repo> -P scripts/check-layers.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Sets out to "<file>|<included path>" for every #include "<path>" under the
# folder dir whose path starts with one of the words of prefixes (a regex
# alternation such as "engine|app"). split_include reads one back.
function(includes_under dir prefixes out)
  file(GLOB_RECURSE sources "${dir}/*.h" "${dir}/*.cpp")
  set(found "")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${prefixes})/")
    file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" target "${line}")
      list(APPEND found "${where}|${target}")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets where, target (the included path) and target_folder (its second part:
# "table" of "engine/table/X.h") from an entry of includes_under.
macro(split_include entry)
  string(REGEX REPLACE "^([^|]*)\\|.*$" "\\1" where "${entry}")
  string(REGEX REPLACE "^[^|]*\\|(.*)$" "\\1" target "${entry}")
  string(REGEX REPLACE "^[^/]*/([^/]*)/.*$" "\\1" target_folder "${target}")
endmacro()

# Lowest first.
set(layers foundation connection account lobby table dispatch)

set(violations "")
list(LENGTH layers layer_count)
math(EXPR last "${layer_count} - 1")
foreach(index RANGE ${last})
  list(GET layers ${index} layer)
  includes_under("${SOURCE_DIR}/engine/${layer}" "engine|app" found)
  foreach(entry IN LISTS found)
    split_include("${entry}")
    if(target MATCHES "^app/")
      list(APPEND violations "${where}: ${target} (the engine never includes the application)")
      continue()
    endif()
    list(FIND layers "${target_folder}" target_index)
    if(target_index GREATER index)
      list(APPEND violations "${where}: ${target} (${layer} may use only the layers below it)")
    endif()
  endforeach()
endforeach()

# The application: controls/ at the bottom, shell/ at the top.
file(GLOB app_folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/app" "${SOURCE_DIR}/app/*")
foreach(folder IN LISTS app_folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/app/${folder}" OR folder STREQUAL "shell")
    continue()
  endif()
  includes_under("${SOURCE_DIR}/app/${folder}" "app" found)
  foreach(entry IN LISTS found)
    split_include("${entry}")
    if(target_folder STREQUAL "shell")
      list(APPEND violations "${where}: app/shell (screens report to the shell through signals and callbacks)")
    elseif(folder STREQUAL "controls" AND NOT target_folder STREQUAL "controls")
      list(APPEND violations "${where}: app/${target_folder} (controls use no screen folder)")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
message(STATUS "Layering holds")

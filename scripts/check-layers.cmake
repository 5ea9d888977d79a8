# Checks the layering by reading #include lines: each folder of engine/
# includes only itself and the folders below it, and nothing of the
# application; each folder of app/ includes only itself and the application's
# layers below it: controls < table < game < {account, cashier, tournament,
# lobby} < shell. The four screen folders of one layer never include each
# other (a widget two of them share lives in controls/; one screen opens
# another through the shell's callbacks). Run by CTest (test "layers"); by hand:
#   cmake -DSOURCE_DIR=<repo> -P scripts/check-layers.cmake
cmake_policy(VERSION 3.25)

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

# The application, lowest first; the folders of one entry (joined by commas)
# share a layer and never include each other.
set(app_layers controls table game "account,cashier,tournament,lobby" shell)

# Sets out to the index in app_layers of the layer that holds folder (-1 for
# a folder of no layer).
function(app_layer_of folder out)
  set(found -1)
  set(index 0)
  foreach(layer IN LISTS app_layers)
    string(REPLACE "," ";" members "${layer}")
    if(folder IN_LIST members)
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

file(GLOB app_folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/app" "${SOURCE_DIR}/app/*")
foreach(folder IN LISTS app_folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/app/${folder}")
    continue()
  endif()
  app_layer_of("${folder}" folder_layer)
  if(folder_layer LESS 0)
    list(APPEND violations "app/${folder}: a folder of no layer (name its place in scripts/check-layers.cmake)")
    continue()
  endif()
  includes_under("${SOURCE_DIR}/app/${folder}" "app" found)
  foreach(entry IN LISTS found)
    split_include("${entry}")
    if(target_folder STREQUAL folder)
      continue()
    endif()
    app_layer_of("${target_folder}" target_layer)
    if(target_layer EQUAL folder_layer)
      list(APPEND violations "${where}: ${target} (${folder} and ${target_folder} share a layer and never include each other)")
    elseif(NOT target_layer LESS folder_layer)
      list(APPEND violations "${where}: ${target} (${folder} may use only the layers below it)")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
message(STATUS "Layering holds")

# CTest `install`: installs the build tree into a scratch prefix and checks
# that exactly the client's files land there (nothing of the tests,
# benchmarks or tools), and that the installed client finds its engine
# library in the installed folder, not in the build tree.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DEXPECTED=a;b;... -DLIBDIR=lib -P check-install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${_output}")
endif()

file(GLOB_RECURSE _installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT _installed)
set(_expected ${EXPECTED})
list(SORT _expected)
if(NOT _installed STREQUAL _expected)
  set(_extra ${_installed})
  list(REMOVE_ITEM _extra ${_expected})
  set(_missing ${_expected})
  list(REMOVE_ITEM _missing ${_installed})
  message(FATAL_ERROR "installed files differ from the client's\n  not expected: ${_extra}\n  missing: ${_missing}")
endif()

if(NOT IS_SYMLINK ${PREFIX}/bin/varnel)
  message(FATAL_ERROR "bin/varnel is not the link to the client")
endif()
execute_process(COMMAND ldd ${PREFIX}/bin/varnel OUTPUT_VARIABLE _libraries RESULT_VARIABLE _result)
string(REGEX MATCH "libtessaly[^\n]*=> ([^ \n]*)" _line "${_libraries}")
set(_found "${CMAKE_MATCH_1}")
get_filename_component(_wanted ${PREFIX}/${LIBDIR}/varnel/libtessaly.so REALPATH)
if(_found)
  get_filename_component(_found ${_found} REALPATH)
endif()
if(NOT _found STREQUAL _wanted)
  message(FATAL_ERROR "the installed client finds its engine library at '${_found}', not ${_wanted}:\n${_libraries}")
endif()
message(STATUS "installed as expected: ${_installed}")

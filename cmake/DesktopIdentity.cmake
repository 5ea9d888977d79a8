# The names the desktop knows the client by, read by the client itself (its
# desktop file name) and by the install rules (packaging/): they come from
# the bundled skin: its application name, and a reverse-domain id made of
# its web site and that name ("https://varnel.example", "Varnel Demo":
# example.varnel.VarnelDemo).
file(READ ${PROJECT_SOURCE_DIR}/resources/skin-configuration.json _skin)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/skin-configuration.json)
string(JSON VARNEL_APP_NAME ERROR_VARIABLE _no_name GET "${_skin}" CheckInName)
if(_no_name OR VARNEL_APP_NAME STREQUAL "")
  set(VARNEL_APP_NAME "Varnel")
endif()
string(JSON VARNEL_WEB_SITE ERROR_VARIABLE _no_site GET "${_skin}" SupportLinks webSite)
if(_no_site OR NOT VARNEL_WEB_SITE MATCHES "^https?://([^/:]+)")
  set(VARNEL_WEB_SITE "https://varnel.example")
endif()
string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" _host "${VARNEL_WEB_SITE}")
string(REGEX REPLACE "^www\\." "" _host "${_host}")
string(REPLACE "." ";" _labels "${_host}")
list(REVERSE _labels)
list(JOIN _labels "." _reversed)
string(REGEX REPLACE "[^A-Za-z0-9]" "" _name_part "${VARNEL_APP_NAME}")
string(REGEX REPLACE "[^A-Za-z0-9.]" "_" _reversed "${_reversed}")
set(VARNEL_DESKTOP_ID "${_reversed}.${_name_part}")
# The class Qt gives the client's windows on X11 (WM_CLASS): its application
# name, which the launcher sets. The desktop groups the windows under the
# entry by it.
set(VARNEL_WM_CLASS "Varnel")
# The release the metadata names: the project's version and the day it was
# built (SOURCE_DATE_EPOCH, when set, makes it reproducible).
string(TIMESTAMP VARNEL_RELEASE_DATE "%Y-%m-%d" UTC)
# Where the operator publishes the metadata's screenshots; `scripts/package`
# puts the pictures to publish there beside the package.
set(VARNEL_SCREENSHOTS_URL "${VARNEL_WEB_SITE}/screenshots" CACHE STRING
  "Web folder the AppStream screenshots are published in")


# The sources of the JSON readers alone (the value view, the envelope and every record), for the
# fuzz target and the reader benchmark, which build them without the rest of the program.
get_filename_component(ZENTROVA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
file(GLOB_RECURSE ZENTROVA_READER_SOURCES CONFIGURE_DEPENDS
  ${ZENTROVA_SOURCE_ROOT}/repository/json/*.cpp
  ${ZENTROVA_SOURCE_ROOT}/repository/models/*.cpp)
list(APPEND ZENTROVA_READER_SOURCES
  ${ZENTROVA_SOURCE_ROOT}/repository/http/response_data.cpp
  ${ZENTROVA_SOURCE_ROOT}/platform/heap_tuning.cpp)

# cmake -DSOURCE_DIR=... -DLOGIC_SOURCES=<file listing the logic libraries' sources> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeWalk.cmake)
set(failures "")

file(GLOB_RECURSE all_files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.cpp)
foreach(file ${all_files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  if(lines)
    list(APPEND failures "${file} includes with \"../\": ${lines}")
  endif()
endforeach()

# Every logic source and every header it reaches.
file(READ ${LOGIC_SOURCES} logic_sources)
walk_includes("${logic_sources}" reached unresolved)
foreach(missing ${unresolved})
  list(APPEND failures "${missing}, which is not a source file")
endforeach()
foreach(file ${reached})
  file(STRINGS ${file} qt_lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
  if(qt_lines)
    list(APPEND failures "${file} is logic but includes Qt: ${qt_lines}")
  endif()
endforeach()

list(LENGTH reached checked)
if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "${message}")
endif()
message(STATUS "${checked} logic files include no Qt; no source includes with \"../\"")

cmake_policy(SET CMP0057 NEW)
# Fails when a folder of src/core includes a folder on its own floor or above it. The floors are
# the table of docs/architecture.md (between its "floors" markers); every folder of src/core must
# be in it.
file(READ "${DOCS}" doc)
string(REGEX MATCH "<!-- floors -->(.*)<!-- /floors -->" block "${doc}")
if(NOT block)
  message(FATAL_ERROR "${DOCS} has no floor table")
endif()
string(REPLACE "\n" ";" rows "${CMAKE_MATCH_1}")
foreach(row ${rows})
  if(row MATCHES "^([0-9]+) +([a-z ]+)$")
    set(level ${CMAKE_MATCH_1})
    string(REGEX REPLACE " +" ";" folders "${CMAKE_MATCH_2}")
    foreach(folder ${folders})
      set(floor_${folder} ${level})
    endforeach()
  endif()
endforeach()

# Includes that still go up while they are being taken apart: "file|header" pairs, each one
# a known step of work. A new one fails the test like any other.
set(known_up
  "colours/ColourSets.cpp|engine/PlacedWordEditing.h"
  "colours/ColourSets.cpp|engine/EngineSteps.h"
  "colours/PictureColours.cpp|engine/EngineSteps.h"
  "files/ProjectFile.cpp|shell/ControlHandlers.h"
  "files/Settings.cpp|shell/ControlHandlers.h"
  "masks/MaskImaging.cpp|engine/CanvasSetup.h"
  "masks/MaskList.cpp|engine/CanvasSetup.h")

set(bad "")
file(GLOB dirs RELATIVE "${CORE_DIR}" "${CORE_DIR}/*")
foreach(dir ${dirs})
  if(NOT IS_DIRECTORY "${CORE_DIR}/${dir}")
    continue()
  endif()
  if(NOT DEFINED floor_${dir})
    list(APPEND bad "src/core/${dir} has no floor in docs/architecture.md")
    continue()
  endif()
  file(GLOB sources RELATIVE "${CORE_DIR}" "${CORE_DIR}/${dir}/*")
  foreach(f ${sources})
    file(STRINGS "${CORE_DIR}/${f}" lines REGEX "^#include \"[a-z]+/")
    foreach(line ${lines})
      string(REGEX MATCH "^#include \"([a-z]+)/([^\"]+)\"" m "${line}")
      set(to ${CMAKE_MATCH_1})
      set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      if(to STREQUAL dir)
        continue()
      endif()
      if(NOT DEFINED floor_${to})
        list(APPEND bad "${f}: ${header} is in no folder of the table")
      elseif(NOT floor_${to} LESS floor_${dir})
        if(NOT "${f}|${header}" IN_LIST known_up)
          list(APPEND bad "${f} (floor ${floor_${dir}}) includes ${header} (floor ${floor_${to}})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " bad "${bad}")
  message(FATAL_ERROR "src/core includes that go sideways or up:\n  ${bad}")
endif()
message(STATUS "every include of src/core goes down a floor")

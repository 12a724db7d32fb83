# The app starts without what only a later screen needs: the web engine comes
# with the first page and capture and playback with the first scanner,
# recording or playback (both are modules), and the code libraries are opened
# when a code is first read or drawn. Fails when the program, or any library
# it loads at start (ldd follows them all), needs a library whose name matches
# one of the patterns.
#     cmake -DPROGRAM=<path> "-DLATE=<regex>;<regex>..." -P LinksNoLateLibraries.cmake
if(NOT PROGRAM OR NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "no program to check: '${PROGRAM}'")
endif()
if(NOT LATE)
    message(FATAL_ERROR "no library patterns to check")
endif()
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
if(NOT libraries MATCHES "libQt6Widgets")
    message(FATAL_ERROR "ldd ${PROGRAM} lists no Qt Widgets, so it proves nothing:\n${libraries}")
endif()
set(late)
foreach(pattern ${LATE})
    string(REGEX MATCHALL "${pattern}[^ \t\n]*" found "${libraries}")
    list(APPEND late ${found})
endforeach()
if(late)
    list(REMOVE_DUPLICATES late)
    message(FATAL_ERROR "${PROGRAM} loads at start what only a later screen needs: ${late}")
endif()
message(STATUS "${PROGRAM} loads none of ${LATE} at start")

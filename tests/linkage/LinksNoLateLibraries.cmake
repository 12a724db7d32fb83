# The app starts without what only a scanner, a recording or a playback needs:
# Qt Multimedia lives in the korvel_media module, loaded on first use, and the
# code libraries are opened when a code is first read or drawn. Fails when the
# program, or any library it loads at start (ldd follows them all), needs one
# of them.
#     cmake -DPROGRAM=<path> -P LinksNoLateLibraries.cmake
if(NOT PROGRAM OR NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "no program to check: '${PROGRAM}'")
endif()
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
if(NOT libraries MATCHES "libQt6Widgets")
    message(FATAL_ERROR "ldd ${PROGRAM} lists no Qt Widgets, so it proves nothing:\n${libraries}")
endif()
set(late)
foreach(pattern "libQt6Multimedia[A-Za-z]*[^ \t\n]*" "libpulse[^ \t\n]*" "libzbar[^ \t\n]*"
                "libqrencode[^ \t\n]*")
    string(REGEX MATCHALL "${pattern}" found "${libraries}")
    list(APPEND late ${found})
endforeach()
if(late)
    list(REMOVE_DUPLICATES late)
    message(FATAL_ERROR "${PROGRAM} loads at start what only capture, playback or codes need: ${late}")
endif()
message(STATUS "${PROGRAM} loads no capture, playback or code library at start")

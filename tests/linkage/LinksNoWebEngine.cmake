# The app starts without the web engine: it lives in the korvel_webengine
# module, loaded with the first page. Fails when the program, or any library
# it loads at start (ldd follows them all), needs the engine's libraries.
#     cmake -DPROGRAM=<path> -P LinksNoWebEngine.cmake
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
string(REGEX MATCHALL "libQt6WebEngine[A-Za-z]*[^ \t\n]*" engine "${libraries}")
if(engine)
    message(FATAL_ERROR "${PROGRAM} loads the web engine at start: ${engine}")
endif()
message(STATUS "${PROGRAM} loads no web engine library")

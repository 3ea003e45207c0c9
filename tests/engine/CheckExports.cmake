# Checks that a shared library defines exactly the C interface in its dynamic
# symbol table: nothing of the C++ inside leaks out, and nothing is missing.
#   cmake -DLIBRARY=<file> -DMAP=<version script> [-DEXTRA_PREFIX=<prefix>] -P CheckExports.cmake
# EXTRA_PREFIX admits further names with that prefix (a test build's drivers).
set(expected
    EndSessions
    EndSessionsWithKeys
    FreeMacroEvents
    GetLastRecordingOutcome
    GetLastSessionEnd
    GetLastSessionNotes
    GetRecordedEventCount
    OlvaneDescribeBackend
    OlvaneDispatchEvents
    OlvaneEventFd
    OlvaneReleaseLeftovers
    OlvaneSelectBackend
    PlaybackFrom
    PlaybackFromPaced
    ReadMacroFile
    RecordTo
    RecordToUntilKey
    RecordToWithOptions
    WriteMacroFile)

find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}: ${result}")
endif()

set(defined "")
set(extra "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ @]+)")
        set(name ${CMAKE_MATCH_1})
        if(DEFINED EXTRA_PREFIX AND name MATCHES "^${EXTRA_PREFIX}")
            list(APPEND extra ${name})
        else()
            list(APPEND defined ${name})
        endif()
    endif()
endforeach()
list(SORT defined)
if(NOT defined STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports\n  ${defined}\nbut should export exactly\n  ${expected}")
endif()
if(DEFINED EXTRA_PREFIX AND extra STREQUAL "")
    message(FATAL_ERROR "${LIBRARY} exports none of the ${EXTRA_PREFIX}* functions")
endif()

# The version script names the same functions, so the two cannot drift apart.
file(READ ${MAP} map)
string(REGEX MATCH "global:([^}]*)local:" block "${map}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*;" names "${CMAKE_MATCH_1}")
string(REPLACE ";;" ";" names "${names}")
list(TRANSFORM names REPLACE ";" "")
list(REMOVE_ITEM names "")
list(SORT names)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "${MAP} names\n  ${names}\nbut the library's interface is\n  ${expected}")
endif()
message(STATUS "${LIBRARY}: exactly the C interface (${defined}) ${extra}")

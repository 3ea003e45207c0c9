# Checks what OlvaneLib.dll shows the system: exactly the exports of the .def
# file, undecorated; only system DLLs imported (the compiler's run-time is linked
# in); and a manifest that asks for administrator rights with the configured UI
# access. Run as: cmake -DDLL=... -DDEF=... -DHEADER=OlvaneLib.h -DOBJDUMP=...
# -DUI_ACCESS=true|false -P CheckDll.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()

# Exports: the names after the [Ordinal/Name Pointer] Table heading.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)+)"
       table "${dump}")
string(REGEX MATCHALL "\\[[ 0-9]+\\] [^\n]+" rows "${CMAKE_MATCH_1}")
set(exported)
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\[[ 0-9]+\\] " "" name "${row}")
    string(STRIP "${name}" name)
    list(APPEND exported "${name}")
endforeach()
list(SORT exported)
file(STRINGS ${DEF} def_lines)
set(expected)
foreach(line IN LISTS def_lines)
    if(line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
        list(APPEND expected ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exports are '${exported}', expected '${expected}'")
endif()
# The .def file itself lists the whole C interface of OlvaneLib.h: every
# function declared there with OLVANE_API.
file(STRINGS ${HEADER} header_lines REGEX "^OLVANE_API ")
set(interface)
foreach(line IN LISTS header_lines)
    if(line MATCHES "^OLVANE_API [^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\\(")
        list(APPEND interface ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT interface)
if(NOT expected STREQUAL interface)
    message(FATAL_ERROR "${DEF} lists '${expected}', the interface is '${interface}'")
endif()

# Imports: only DLLs that every Windows has (wtsapi32 for the session's lock).
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(import IN LISTS imports)
    string(TOLOWER "${import}" import)
    if(NOT import MATCHES "dll name: (kernel32|user32|msvcrt|advapi32|shell32|wtsapi32)\\.dll")
        message(FATAL_ERROR "unexpected import: ${import}")
    endif()
endforeach()

file(STRINGS ${DLL} manifest REGEX "requestedExecutionLevel")
if(NOT manifest MATCHES "level=\"requireAdministrator\" uiAccess=\"${UI_ACCESS}\"")
    message(FATAL_ERROR "manifest asks for '${manifest}'")
endif()
message(STATUS "exports: ${exported}")

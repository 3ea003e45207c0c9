# Runs olvane-cli as a shell would and checks what it returns and prints.
#   cmake -DCLI=<program> [-DEMULATOR=<runner>] -DARGS=<a|b|...> -DSTATUS=<n>
#         [-DSTDIN=<file>] [-DSTDOUT=<regex>] [-DSTDERR=<regex>] [-DSTDOUT_FILE=<file>]
#         [-DSAME=<file>|<file>] [-DEXECUTABLE=<file>] -DWORK=<folder> -DHOST_WORK=<WORK as the program sees it>
#         -DHOST_DATA=<tests/data as the program sees it> -P RunCli.cmake
# In ARGS, @WORK@ stands for the work folder as the program sees it (through
# Wine's drive for the Linux root in the cross build), @DATA@ for tests/data and
# @INPUTS@ for tests/cli/inputs, likewise.
# ARGS may hold several runs separated by "&&"; the checks apply to the last,
# the earlier ones must succeed. Without STDERR, stderr must stay empty.
cmake_policy(VERSION 3.25)
# Lists come as "|"-separated strings, ";" being CTest's own separator.
string(REPLACE "|" ";" ARGS "${ARGS}")
if(DEFINED SAME)
    string(REPLACE "|" ";" SAME "${SAME}")
endif()
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "@WORK@" "${HOST_WORK}" ARGS "${ARGS}")
string(REPLACE "@DATA@" "${HOST_DATA}" ARGS "${ARGS}")
string(REPLACE "@INPUTS@" "${HOST_INPUTS}" ARGS "${ARGS}")

# The earlier runs, each as one string of "|"-separated arguments.
set(runs)
set(current)
foreach(arg IN LISTS ARGS)
    if(arg STREQUAL "&&")
        string(JOIN "|" joined ${current})
        list(APPEND runs "${joined}")
        set(current)
    else()
        list(APPEND current "${arg}")
    endif()
endforeach()
foreach(run IN LISTS runs)
    string(REPLACE "|" ";" run "${run}")
    execute_process(COMMAND ${EMULATOR} ${CLI} ${run} RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "olvane-cli ${run}: status ${status}\n${err}")
    endif()
endforeach()

set(input)
if(DEFINED STDIN)
    set(input INPUT_FILE ${STDIN})
endif()
set(output OUTPUT_VARIABLE out)
if(DEFINED STDOUT_FILE)
    set(output OUTPUT_FILE ${STDOUT_FILE})
endif()
execute_process(COMMAND ${EMULATOR} ${CLI} ${current} ${input} ${output}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
    message(FATAL_ERROR "olvane-cli ${current}: status ${status}, expected ${STATUS}\n"
                        "stdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
    message(FATAL_ERROR "olvane-cli ${current}: stdout does not match '${STDOUT}':\n${out}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "olvane-cli ${current}: stderr does not match '${STDERR}':\n${err}")
endif()
if(NOT DEFINED STDERR AND NOT err STREQUAL "")
    message(FATAL_ERROR "olvane-cli ${current}: unexpected stderr:\n${err}")
endif()
# A file the program wrote that is to run as a program (where files have modes).
if(DEFINED EXECUTABLE AND NOT EMULATOR)
    execute_process(COMMAND test -x ${EXECUTABLE} RESULT_VARIABLE notExecutable)
    if(notExecutable)
        message(FATAL_ERROR "${EXECUTABLE} is not executable")
    endif()
endif()
if(DEFINED SAME)
    list(GET SAME 0 first)
    list(GET SAME 1 second)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${first} and ${second} differ")
    endif()
endif()

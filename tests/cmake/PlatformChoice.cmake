# OLVANE_PLATFORM as a person configuring the tree meets it: an unknown value,
# or a family the compiler cannot build for, stops the configure with a message
# that says what to use; the values that build configure.
#   cmake -DSOURCE=<tree> -DWORK=<scratch> -DGENERATOR=<generator> -P PlatformChoice.cmake

cmake_minimum_required(VERSION 3.25)

# value | expected result (0 or fail) | what the output must say (a pattern
# without semicolons, which would split the list)
set(cases
    "bogus|fail|OLVANE_PLATFORM is 'bogus', which is no platform Olvane builds for. use one of: linux, win32"
    "X11|fail|OLVANE_PLATFORM is 'X11', .* use one of: linux, win32"
    "|fail|OLVANE_PLATFORM is '', .* use one of: linux, win32"
    "win32|fail|OLVANE_PLATFORM=win32 needs a compiler for Windows"
    "linux|0|OLVANE_PLATFORM:STRING=linux"
    "x11|0|OLVANE_PLATFORM:STRING=linux"
)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 value)
    list(GET fields 1 expected)
    list(GET fields 2 pattern)
    math(EXPR index "${index} + 1")
    set(build ${WORK}/${index})
    file(REMOVE_RECURSE ${build})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G ${GENERATOR}
                "-DOLVANE_PLATFORM=${value}" -DOLVANE_BUILD_TESTS=OFF
                -DOLVANE_BUILD_BENCHMARKS=OFF -DOLVANE_BUILD_UI=OFF
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(said "${out}${err}")
    if(EXISTS ${build}/CMakeCache.txt AND status EQUAL 0)
        file(READ ${build}/CMakeCache.txt cache)
        string(APPEND said "${cache}")
    endif()
    # CMake wraps and indents its messages: compare the words.
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    if(expected STREQUAL "fail")
        set(right_status NOT status EQUAL 0)
    else()
        set(right_status status EQUAL 0)
    endif()
    if(NOT (${right_status}))
        message(SEND_ERROR "OLVANE_PLATFORM='${value}': configure returned ${status}, "
                           "expected ${expected}:\n${err}")
        math(EXPR failures "${failures} + 1")
    elseif(NOT said MATCHES "${pattern}")
        message(SEND_ERROR "OLVANE_PLATFORM='${value}': the output does not say '${pattern}':\n"
                           "${said}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) failed")
endif()

# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model,
# which GoogleTest needs). Programs built here run under Wine when CTest runs them.
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DOLVANE_PLATFORM=win32
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OLVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OLVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OLVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OLVANE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OLVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's run-time (libgcc, libstdc++, winpthread) is linked in, so the
# DLL and the programs need nothing beside the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Wine's 64-bit loader runs the tests; WINEPREFIX and WINEDEBUG come from the
# environment (tools/stages/40-windows.sh sets both).
find_program(OLVANE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT OLVANE_WINE64)
    find_program(OLVANE_WINE64 NAMES wine NO_CMAKE_FIND_ROOT_PATH)
endif()
if(OLVANE_WINE64)
    # Through a wrapper that starts a program once more when Wine failed to
    # start it at all (see tools/wine-run).
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
endif()
# Test discovery runs the test programs; do it when CTest runs, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Windows finds a program's DLLs beside it: programs, tests and OlvaneLib.dll
# all go into one folder, so each runs from the build tree as it is.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

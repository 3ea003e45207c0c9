# The one place that decides what the tree is built for. Every folder asks the
# variables below; none compares platform names itself.
#
#   OLVANE_PLATFORM       the system family: linux or win32 (a cache option, checked here)
#   OLVANE_SYSTEM_FOLDER  where code over the system's calls lives: posix or win32
#                         (common/, cli/)
#   OLVANE_POSIX          the POSIX pieces are built (files, the shell tool's poll loop)
#   OLVANE_WIN32          the Win32 pieces are built
#   OLVANE_X11            the X11 pieces are built: the library's X11 backend, the
#                         shared Xlib helpers and keysym tables, the program's hot keys
#   OLVANE_EVDEV          the Linux kernel's input layer (evdev nodes, uinput) is there:
#                         the kernel-level tests' support and benchmarks (tests/evdev/)
#   OLVANE_BACKENDS       the library's input backends, each a folder of engine/ that
#                         makes the target olvane_backend_<name>; one build of the
#                         library holds them all and picks one per process
#   OLVANE_ENGINE_FOLDERS the folders of engine/ that make the library's platform part
#                         (the target olvane_platform): what the family's backends share
#                         (posix: the event loop and timers), the backends, then the
#                         list of them (CompiledBackends) for the family
#   OLVANE_VIEWS          the program's views: a folder of ui/ and of tests/ui/
#
# The family is about the system, not about one way of reaching its input: a
# Linux build holds every Linux backend listed here at once.

set(olvane_platforms linux win32)
if(WIN32)
    set(olvane_default_platform win32)
else()
    set(olvane_default_platform linux)
endif()
set(OLVANE_PLATFORM ${olvane_default_platform} CACHE STRING
    "The system family to build for: linux or win32")
set_property(CACHE OLVANE_PLATFORM PROPERTY STRINGS ${olvane_platforms})

# Trees configured before the family had its name asked for the layer by its
# first backend's name; it means the same build.
if(OLVANE_PLATFORM STREQUAL "x11")
    set(OLVANE_PLATFORM linux CACHE STRING "The system family to build for: linux or win32" FORCE)
endif()

if(NOT OLVANE_PLATFORM IN_LIST olvane_platforms)
    string(JOIN ", " olvane_allowed ${olvane_platforms})
    message(FATAL_ERROR
        "OLVANE_PLATFORM is '${OLVANE_PLATFORM}', which is no platform Olvane builds for; "
        "use one of: ${olvane_allowed}.")
endif()
if(OLVANE_PLATFORM STREQUAL "win32" AND NOT WIN32)
    message(FATAL_ERROR
        "OLVANE_PLATFORM=win32 needs a compiler for Windows: on Linux, configure with "
        "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake (see README.md, Windows).")
endif()
if(OLVANE_PLATFORM STREQUAL "linux" AND WIN32)
    message(FATAL_ERROR
        "OLVANE_PLATFORM=linux cannot be built with a compiler for Windows; use win32.")
endif()

if(OLVANE_PLATFORM STREQUAL "linux")
    set(OLVANE_SYSTEM_FOLDER posix)
    set(OLVANE_POSIX ON)
    set(OLVANE_WIN32 OFF)
    set(OLVANE_X11 ON)
    set(OLVANE_EVDEV ON)
    set(OLVANE_BACKENDS x11 evdev)
    set(OLVANE_ENGINE_FOLDERS posix ${OLVANE_BACKENDS} linux)
    set(OLVANE_VIEWS qt)
else()
    set(OLVANE_SYSTEM_FOLDER win32)
    set(OLVANE_POSIX OFF)
    set(OLVANE_WIN32 ON)
    set(OLVANE_X11 OFF)
    set(OLVANE_EVDEV OFF)
    set(OLVANE_BACKENDS win32)
    # The one backend's folder holds the family's list as well.
    set(OLVANE_ENGINE_FOLDERS win32)
    set(OLVANE_VIEWS win32)
endif()

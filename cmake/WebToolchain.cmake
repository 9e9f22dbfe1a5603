# The toolchain of the web presets: the compiler of the web kit that BRAMBLECOT_WEB_KIT names, or of build/web-kit.
# The kit is taken once, when the build folder is configured.
if(NOT WEB_KIT)
    if(NOT "$ENV{BRAMBLECOT_WEB_KIT}" STREQUAL "")
        set(WEB_KIT "$ENV{BRAMBLECOT_WEB_KIT}")
    else()
        set(WEB_KIT "${CMAKE_CURRENT_LIST_DIR}/../build/web-kit")
    endif()
    get_filename_component(WEB_KIT "${WEB_KIT}" ABSOLUTE)
endif()
set(WEB_KIT "${WEB_KIT}" CACHE PATH "Where the compiler and libraries for the web are")
# The checks that CMake compiles take the same kit.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WEB_KIT)
set(ENV{EM_CONFIG} "${WEB_KIT}/emscripten/em.config")
set(web_toolchain "${WEB_KIT}/emscripten/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${web_toolchain}")
    message(FATAL_ERROR "No web kit in ${WEB_KIT}: make it with build_web (tools/scripts/setup.sh), or point "
                        "BRAMBLECOT_WEB_KIT at one")
endif()
include("${web_toolchain}")

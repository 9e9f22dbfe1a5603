# The game for web pages: WebAssembly, WebGL 2 and Web Audio. The libraries come from the web kit (WEB_KIT, which
# cmake/WebToolchain.cmake sets from BRAMBLECOT_WEB_KIT or build/web-kit), which tools/scripts/web-toolchain.sh fills;
# the content is baked by the desktop build and packed beside the program.
option(WEB_THREADS "Run the workers as threads, for pages that are cross-origin isolated" OFF)
set(WEB_KIT "${PROJECT_SOURCE_DIR}/build/web-kit" CACHE PATH "Where the compiler and libraries for the web are")

if(WEB_THREADS)
    set(web_sysroot "${WEB_KIT}/sysroot-threads")
    set(program bramblecot-threads)
    add_compile_options(-pthread)
    add_link_options(-pthread -sPTHREAD_POOL_SIZE=2)
else()
    set(web_sysroot "${WEB_KIT}/sysroot")
    set(program bramblecot)
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${web_sysroot}")
set(ENV{PKG_CONFIG_LIBDIR} "${web_sysroot}/lib/pkgconfig:${web_sysroot}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(WebLibraries REQUIRED IMPORTED_TARGET sdl2 vorbisfile vorbis ogg freetype2 libdeflate libzip zlib)

# The header-only libraries are Debian's, through a folder of links to them alone, so that no other system header
# is seen. fmt and spdlog are used as headers only.
add_library(web-headers INTERFACE)
target_include_directories(web-headers SYSTEM INTERFACE "${WEB_KIT}/include" "${WEB_KIT}/include/stb")
target_compile_definitions(web-headers INTERFACE FMT_HEADER_ONLY SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)

# The light's sweeps are written for 16 lanes at once, as SSE2 and NEON have; WebAssembly has them too, in every
# browser since 2023.
add_compile_options(-msimd128)

# The game throws and catches; exceptions are off by default here. WebAssembly's own are smaller and faster than
# those made in JavaScript, and long jumps (which FreeType makes) must then be WebAssembly's too. This compiler writes
# them in their first form (try), which every browser with the vectors runs; the site's assembly translates each build
# into the second form (try_table) as well, for the browsers that will drop the first (web-site.sh).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sSUPPORT_LONGJMP=wasm)

glob_sources(engine_sources src/engine)
list(FILTER engine_sources EXCLUDE REGEX "/platform/desktop/")
add_library(engine STATIC ${engine_sources})
target_include_directories(engine PUBLIC src)
target_link_libraries(engine PUBLIC web-headers PRIVATE PkgConfig::WebLibraries)

glob_sources(game_sources src/core src/catalogue src/world src/persistence src/rendering src/entities src/items
             src/player src/creatures src/ui src/progression src/services src/app src/scenarios/developer)
list(FILTER game_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(game STATIC ${game_sources})
target_link_libraries(game PUBLIC engine)

foreach(target engine game)
    target_precompile_headers(${target} PRIVATE ${COMMON_HEADERS})
endforeach()

set(web_back_end "${PROJECT_SOURCE_DIR}/src/engine/platform/web")
add_executable(${program} src/app/main.cpp)
target_link_libraries(${program} PRIVATE game)
target_link_options(${program} PRIVATE
    -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The graphics ask for the one extension that they use; turning on every other one makes the start slow.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB -sMAXIMUM_MEMORY=1GB -sSTACK_SIZE=2MB
    -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,callMain,UTF8ToString,stringToNewUTF8,addRunDependency,removeRunDependency
    -sEXPORTED_FUNCTIONS=_main,_BramblecotBack,_BramblecotKey,_BramblecotText,_BramblecotPageHidden,_BramblecotPageLeaving,_BramblecotProbe,_BramblecotSavesStored,_BramblecotSavesKeeping,_BramblecotLeave,_BramblecotSoundMayStart
    -lopenal
    "--js-library=${web_back_end}/Library.js" "--js-library=${web_back_end}/Music.js")
# The page's scripts, in this order: each uses only those before it.
foreach(script SaveRecords SaveLegacy SaveFolder SaveKeeping SaveTiming SaveWriter SaveHandOver SaveTab SaveProblems
               SaveStore Page)
    target_link_options(${program} PRIVATE "--pre-js=${web_back_end}/${script}.js")
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "${web_back_end}/${script}.js")
endforeach()
set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "${web_back_end}/Library.js" "${web_back_end}/Music.js")

# The benchmarks, in a page of their own (tools/web-test/bench.js), where the test and benchmark libraries have been
# built for the browser (install_web_bench_libraries). Their data is the desktop build's bake, packed beside them.
find_package(GTest CONFIG QUIET)
find_package(benchmark CONFIG QUIET)
set(WEB_BAKE "${PROJECT_SOURCE_DIR}/build/release/data" CACHE PATH "The baked content that the benchmarks read")
glob_sources(bench_sources bench)
if(GTest_FOUND AND benchmark_FOUND AND bench_sources)
    glob_sources(support_sources tests/support)
    add_library(test-support STATIC EXCLUDE_FROM_ALL ${support_sources})
    target_include_directories(test-support PUBLIC tests)
    target_link_libraries(test-support PUBLIC game GTest::gtest GTest::gmock)

    add_executable(bramblecot-bench EXCLUDE_FROM_ALL ${bench_sources})
    target_include_directories(bramblecot-bench PRIVATE bench)
    target_link_libraries(bramblecot-bench PRIVATE test-support benchmark::benchmark PkgConfig::WebLibraries)
    # It runs to its end in one call of main, and then says so to the page.
    target_link_options(bramblecot-bench PRIVATE
        -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB -sMAXIMUM_MEMORY=1GB -sSTACK_SIZE=2MB
        -sENVIRONMENT=web,worker -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS -lopenal
        "--js-library=${web_back_end}/Library.js" "--js-library=${web_back_end}/Music.js"
        "--preload-file=${WEB_BAKE}@/data")
    if(WEB_THREADS)
        set_target_properties(bramblecot-bench PROPERTIES OUTPUT_NAME bramblecot-bench-threads)
    endif()
endif()

enable_testing()
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

glob_sources(support_sources tests/support)
add_library(test-support STATIC ${support_sources})
target_include_directories(test-support PUBLIC tests)
target_link_libraries(test-support PUBLIC game GTest::gtest GTest::gmock)

target_precompile_headers(test-support PRIVATE ${COMMON_HEADERS} <gmock/gmock.h>)

# One program for each folder of tests/.
file(GLOB test_folders CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests tests/*)
list(REMOVE_ITEM test_folders support fuzz)
foreach(folder IN LISTS test_folders)
    glob_sources(test_sources tests/${folder})
    if(test_sources)
        add_executable(${folder}-tests ${test_sources})
        target_link_libraries(${folder}-tests PRIVATE test-support GTest::gtest_main)
        if(NOT folder STREQUAL "bake") # whose libraries bring flags of their own
            target_precompile_headers(${folder}-tests REUSE_FROM test-support)
        endif()
        gtest_discover_tests(${folder}-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 600)
    endif()
endforeach()
target_link_libraries(bake-tests PRIVATE bake)

glob_sources(bench_sources bench)
if(bench_sources)
    add_executable(bramblecot-bench EXCLUDE_FROM_ALL ${bench_sources})
    target_include_directories(bramblecot-bench PRIVATE bench)
    target_link_libraries(bramblecot-bench PRIVATE test-support benchmark::benchmark PkgConfig::EngineLibraries)
endif()

# The kill test plays the game's own program.
target_compile_definitions(endurance-tests PRIVATE BRAMBLECOT_PROGRAM="$<TARGET_FILE:bramblecot>")
add_dependencies(endurance-tests bramblecot)

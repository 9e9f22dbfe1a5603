# The readers of saves and settings, without the game around them.
add_compile_options(-fsanitize=fuzzer-no-link)
# clang finds fault with the standard library of g++ 12.
add_compile_options(-Wno-deprecated-declarations)

glob_sources(reader_sources src/engine/base src/engine/files src/engine/math src/engine/scene)
file(GLOB serializers CONFIGURE_DEPENDS src/persistence/*Serializer*.cpp src/persistence/players/*Serializer*.cpp)
add_library(readers STATIC ${reader_sources} ${serializers} src/core/Main.cpp src/core/pools/BufferPool.cpp
    src/persistence/ByteConverter.cpp src/persistence/DoubleBuffer.cpp src/persistence/players/KillTable.cpp
    src/persistence/PathHelper.cpp src/progression/achievements/Achievement.cpp
    src/progression/achievements/AchievementsFile.cpp src/services/ServiceSettings.cpp
    src/services/games/GamesProfile.cpp src/engine/platform/desktop/Folders.cpp src/engine/platform/desktop/Thread.cpp)
target_include_directories(readers PUBLIC src tests)
target_link_libraries(readers PUBLIC fmt::fmt PRIVATE PkgConfig::EngineLibraries spdlog::spdlog)
configure_file(content/tables/Services.json data/Tables/Services.json COPYONLY)

add_library(fuzz-entry OBJECT tests/fuzz/Entry.cpp)
target_link_libraries(fuzz-entry PUBLIC readers)

file(GLOB fuzzers CONFIGURE_DEPENDS tests/fuzz/*Fuzzer.cpp)
foreach(source IN LISTS fuzzers)
    cmake_path(GET source STEM name)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE fuzz-entry -fsanitize=fuzzer)
endforeach()

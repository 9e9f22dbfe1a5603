find_program(CCACHE ccache)
if(CCACHE)
    # Every source is built on a precompiled header, which the cache passes over unless told what it may ignore.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND NOT EMSCRIPTEN)
    add_link_options(-fuse-ld=mold)
endif()

# Partly given designated initialisers are how table rows are written. No fused multiply-add: worlds and play
# must come out the same on every machine.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
add_compile_definitions(GLM_FORCE_CTOR_INIT)

set(SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
if(SANITIZE)
    add_compile_options(-fsanitize=${SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SANITIZE})
    # The checks mislead this warning of g++, even inside the standard library.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

# Precompiled, which halves a build from cold. Sources still include what they use.
set(COMMON_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <string> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec4.hpp>)

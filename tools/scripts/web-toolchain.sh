# Sourced by setup.sh. Brings the compiler for the browser build and the libraries built with it into build/web-kit/,
# from Debian's packages and source packages: the compiler comes from the next Debian release, whose package is
# architecture-independent, and is unpacked there rather than installed, so that the system's sources stay as they are.

web_kit=${BRAMBLECOT_WEB_KIT:-$PWD/build/web-kit}

# apt-get with a sources list of its own, for the packages the system's lists do not have.
web_apt() {
    local apt=$web_kit/apt mirror
    if [ ! -f "$apt/sources.list" ]; then
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
        mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
        mirror=${mirror:-$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list)}
        {
            echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main"
            echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main"
        } >"$apt/sources.list"
    fi
    apt-get -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$apt/lists" \
        -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root -qq "$@"
}

# The compiler: unpacked once, with a configuration that points it at Debian 12's LLVM and binaryen.
install_web_compiler() {
    local em=$web_kit/emscripten
    [ -x "$em/usr/share/emscripten/em++" ] && return 0
    echo "Fetching the compiler for the browser build"
    web_apt update
    rm -rf "$web_kit/deb" && mkdir -p "$web_kit/deb"
    (cd "$web_kit/deb" && web_apt download emscripten)
    rm -rf "$em" && mkdir -p "$em"
    dpkg -x "$web_kit"/deb/emscripten_*.deb "$em"
    mkdir -p "$em/usr/share/emscripten/node_modules"
    # Its tools are ES modules, which look for packages beside themselves and not on NODE_PATH.
    ln -sfn /usr/share/nodejs/acorn "$em/usr/share/emscripten/node_modules/acorn"
    cat >"$em/em.config" <<CONFIG
LLVM_ROOT = '/usr/lib/llvm-19/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
FROZEN_CACHE = True
CACHE = '$em/usr/share/emscripten/cache'
CONFIG
    # Where it looks when EM_CONFIG is not set, as in the builds that CMake starts.
    ln -sfn ../../../em.config "$em/usr/share/emscripten/.emscripten"
}

# The header-only libraries, as links to Debian's own, in a folder that holds nothing else of the system's.
install_web_headers() {
    local include=$web_kit/include
    mkdir -p "$include"
    for header in fmt spdlog glm nlohmann stb; do
        ln -sfn "/usr/include/$header" "$include/$header"
    done
}

export EM_CONFIG=$web_kit/emscripten/em.config
web_emscripten=$web_kit/emscripten/usr/share/emscripten

# A library built by its Makefile, whose install would build programs too: its static library, header and
# pkg-config file only.
build_web_library_by_make() {
    local source_dir=${1%/} build_dir=${2%/} sysroot=$3 flags=$4 name
    # Its objects go beside its sources, so it is built in a copy.
    build_dir=$source_dir-${build_dir##*/}
    rm -rf "$build_dir" && cp -r "$source_dir" "$build_dir"
    name=$(basename "$source_dir" | sed 's/-[0-9.]*$//')
    "$web_emscripten/emmake" make -C "$build_dir" -s "$name.a" CFLAGS="-O2 $flags" >/dev/null
    mkdir -p "$sysroot/lib/pkgconfig" "$sysroot/include"
    cp "$build_dir/$name.a" "$sysroot/lib/"
    cp "$build_dir/$name.h" "$sysroot/include/"
    sed -e "s|@PREFIX@|$sysroot|; s|@INCDIR@|$sysroot/include|; s|@LIBDIR@|$sysroot/lib|" \
        -e "s|@VERSION@|$(basename "$source_dir" | sed 's/.*-//')|" "$source_dir/$name.pc.in" >"$sysroot/lib/pkgconfig/$name.pc"
}

# Builds one of Debian 12's source packages for the browser into a sysroot, once, with the given CMake options and
# compiler flags (-pthread for the sysroot with threads).
build_web_package() {
    local package=$1 sysroot=$2 flags=$3 cmake_options=$4 sources=$web_kit/sources source_dir build_dir
    [ -f "$sysroot/.built-$package" ] && return 0
    echo "Building $package for the browser"
    mkdir -p "$sources"
    if ! compgen -G "$sources/$package-*/" >/dev/null; then
        [ -d "$web_kit/apt/lists" ] && [ -n "$(ls "$web_kit/apt/lists" | grep -i source)" ] || web_apt update
        (cd "$sources" && web_apt source --only-source "$package/bookworm" >/dev/null)
    fi
    source_dir=$(compgen -G "$sources/$package-*/" | head -n 1)
    build_dir=$source_dir/web-build${flags:+-threads}
    rm -rf "$build_dir"
    if [ "$package" = zlib ]; then
        # Its CMake file wants sources that Debian's tarball leaves out; its own configure script is complete.
        rm -rf "${source_dir%/}-$(basename "$build_dir")" && cp -r "$source_dir" "${source_dir%/}-$(basename "$build_dir")"
        (cd "${source_dir%/}-$(basename "$build_dir")" && CFLAGS="-O2 $flags" "$web_emscripten/emconfigure" \
            ./configure --static --prefix="$sysroot" >/dev/null && "$web_emscripten/emmake" make -s install >/dev/null) ||
            return 1
    elif [ ! -f "$source_dir/CMakeLists.txt" ]; then
        build_web_library_by_make "$source_dir" "$build_dir" "$sysroot" "$flags" || return 1
    else
        # shellcheck disable=SC2086
        "$web_emscripten/emcmake" cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
            -DCMAKE_C_FLAGS="-O2 -sSUPPORT_LONGJMP=wasm $flags" \
            -DCMAKE_CXX_FLAGS="-O2 -fwasm-exceptions -sSUPPORT_LONGJMP=wasm $flags" \
            -DCMAKE_POLICY_DEFAULT_CMP0077=NEW $cmake_options >/dev/null &&
            cmake --build "$build_dir" >/dev/null && cmake --install "$build_dir" >/dev/null || return 1
    fi
    touch "$sysroot/.built-$package"
}

# The sysroot for a build without threads, or with them (an argument of "threads"): a module with threads takes no
# code built without them.
web_sysroot() {
    [ "${1:-}" = threads ] && echo "$web_kit/sysroot-threads" || echo "$web_kit/sysroot"
}

# The libraries, from Debian 12's source packages, built for the browser into build/web-kit/sysroot, or with threads
# (install_web_libraries threads) into sysroot-threads.
install_web_libraries() {
    local sysroot flags= package
    sysroot=$(web_sysroot "${1:-}")
    [ "${1:-}" = threads ] && flags=-pthread
    declare -A options=(
        [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF"
        [freetype]="-DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
-DFT_DISABLE_BROTLI=ON"
        [libogg]="-DBUILD_TESTING=OFF -DINSTALL_DOCS=OFF"
        [libvorbis]="-DBUILD_TESTING=OFF"
        [libdeflate]="-DLIBDEFLATE_BUILD_SHARED_LIB=OFF -DLIBDEFLATE_BUILD_GZIP=OFF"
        [libzip]="-DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF \
-DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF \
-DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF"
    )
    for package in zlib libsdl2 freetype libogg libvorbis libdeflate libzip; do
        build_web_package "$package" "$sysroot" "$flags" "${options[$package]:-}" || return 1
    done
}

# The test and benchmark libraries, for the benchmarks in the browser (./check --bench), into both sysroots; the
# game's own builds do without them.
install_web_bench_libraries() {
    local variant sysroot flags
    for variant in plain threads; do
        sysroot=$(web_sysroot "$variant")
        flags=
        [ "$variant" = threads ] && flags=-pthread
        build_web_package googletest "$sysroot" "$flags" "-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
-Dgtest_disable_pthreads=$([ -n "$flags" ] && echo OFF || echo ON)" || return 1
        build_web_package benchmark "$sysroot" "$flags" "-DBENCHMARK_ENABLE_TESTING=OFF \
-DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON \
-DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_USE_BUNDLED_GTEST=OFF -DGIT_VERSION=0.0.0" || return 1
    done
}

# The compiler, the libraries and the two builds for the browser: without threads, and with them for pages that are
# cross-origin isolated.
build_web() {
    install_web_compiler
    install_web_headers
    install_web_libraries
    install_web_libraries threads
    local preset
    for preset in web web-threads; do
        [ -f "build/wasm/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
        cmake --build "build/wasm/$preset"
    done
}

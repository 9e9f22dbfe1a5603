# Sourced by setup.sh. Brings the compiler for the browser build and the libraries built with it into the web kit
# (build/web-kit/, or the folder that BRAMBLECOT_WEB_KIT names), from Debian's packages and source packages: the
# compiler and its binaryen come from the next Debian release, the compiler as its architecture-independent package,
# unpacked rather than installed, and binaryen built from its source package, so that the system stays as it is.
#
# The kit is held: tools/web-kit.lock names each package and source package with its version and the SHA-256 of its
# .deb or .dsc. Those versions are fetched and checked; where a point release has taken one out of the archive, its
# replacement is fetched, said once and written into the lock, so that a change of the kit shows in the repository.
# Each part of the kit is made in a folder of its own beside its place and moved there only once whole, and each
# stamp holds what the part was made from (versions and flags), so that any change of them makes it again.

BRAMBLECOT_WEB_KIT_GIVEN=${BRAMBLECOT_WEB_KIT:-}
web_kit=$(realpath -m "${BRAMBLECOT_WEB_KIT:-$PWD/build/web-kit}")
# CMake's toolchain file (cmake/WebToolchain.cmake) finds a kit given elsewhere by it, and build/web-kit otherwise.
if [ -n "$BRAMBLECOT_WEB_KIT_GIVEN" ]; then export BRAMBLECOT_WEB_KIT=$web_kit; fi
web_kit_lock=$PWD/tools/web-kit.lock
export EM_CONFIG=$web_kit/emscripten/em.config
web_emscripten=$web_kit/emscripten/usr/share/emscripten

# apt-get or apt-cache with a sources list of their own, for what the system's lists do not have.
web_apt_tool() {
    local tool=$1 apt=$web_kit/apt mirror
    shift
    if [ ! -f "$apt/sources.list" ]; then
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
        mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
        mirror=${mirror:-$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list)}
        {
            echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main"
            echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main"
            echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main"
        } >"$apt/sources.list.new"
        mv "$apt/sources.list.new" "$apt/sources.list"
    fi
    "$tool" -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$apt/lists" \
        -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root -qq "$@"
}
web_apt() { web_apt_tool apt-get "$@"; }

# The lists, once: a kit's first fetch, and again whenever a fetch misses.
web_apt_lists() {
    [ -f "$web_kit/apt/lists/.fetched" ] && [ "${1:-}" != again ] && return 0
    echo "Fetching the lists of Debian's archive for the web kit" >&2
    web_apt update >&2 && touch "$web_kit/apt/lists/.fetched"
}

# The lock's line for a package: "KIND SUITE NAME VERSION SHA256", KIND being deb or source.
web_locked() {
    [ -f "$web_kit_lock" ] && awk -v kind="$1" -v name="$2" '$1 == kind && $3 == name { print; exit }' "$web_kit_lock"
}

# Writes a package's version and checksum into the lock, in place of what it held for it.
web_lock_record() {
    local kind=$1 suite=$2 name=$3 version=$4 sum=$5
    {
        [ -f "$web_kit_lock" ] && awk -v kind="$kind" -v name="$name" '!($1 == kind && $3 == name)' "$web_kit_lock"
        echo "$kind $suite $name $version $sum"
    } >"$web_kit_lock.new"
    mv "$web_kit_lock.new" "$web_kit_lock"
}

# The version of a package or source package that the suite offers now.
web_archive_version() {
    local kind=$1 suite=$2 name=$3 list=Packages
    [ "$kind" = source ] && list=Sources
    web_apt_tool apt-cache madison "$name" 2>/dev/null |
        awk -F' *[|] *' -v name="$name" -v where=" $suite/" -v list="$list" \
            '{ sub(/^ +/, "", $1) } $1 == name && index($3, where) && $3 ~ list"$" { print $2; exit }'
}

# The file that a fetch leaves in the current folder: the .deb, or the .dsc of a source package.
web_fetched_file() {
    local kind=$1 name=$2 version=${3#*:}
    if [ "$kind" = deb ]; then
        compgen -G "${name}_${version}_*.deb" | head -n 1
    else
        compgen -G "${name}_${version}.dsc" | head -n 1
    fi
}

web_fetch_version() {
    local kind=$1 name=$2 version=$3
    if [ "$kind" = deb ]; then
        web_apt download "$name=$version" >/dev/null 2>&1
    else
        web_apt source --download-only --only-source "$name=$version" >/dev/null 2>&1
    fi
    [ -n "$(web_fetched_file "$kind" "$name" "$version")" ]
}

# Fetches a package (KIND deb) or source package (KIND source) of SUITE into the current folder, at the version that
# the lock holds, and checks it against the lock; gives the version fetched. A version that the archive no longer
# has is replaced by the suite's own, which the lock then records.
web_fetch() {
    local kind=$1 suite=$2 name=$3 locked version sum current file actual
    locked=$(web_locked "$kind" "$name")
    version=$(echo "$locked" | awk '{ print $4 }')
    sum=$(echo "$locked" | awk '{ print $5 }')
    web_apt_lists
    if [ -n "$version" ] && ! web_fetch_version "$kind" "$name" "$version"; then
        web_apt_lists again
        web_fetch_version "$kind" "$name" "$version" || version=
    fi
    if [ -z "$version" ]; then
        current=$(web_archive_version "$kind" "$suite" "$name")
        if [ -z "$current" ] || ! web_fetch_version "$kind" "$name" "$current"; then
            echo "Debian's $suite has no $name to fetch for the web kit" >&2
            return 1
        fi
        if [ -n "$locked" ]; then
            echo "The web kit's $name $(echo "$locked" | awk '{ print $4 }') is no longer in Debian's archive:" \
                "taking $current, which replaces it, and recording it in tools/web-kit.lock" >&2
        else
            echo "Recording $name $current in tools/web-kit.lock" >&2
        fi
        version=$current
        sum=
    fi
    file=$(web_fetched_file "$kind" "$name" "$version")
    actual=$(sha256sum "$file" | awk '{ print $1 }')
    if [ -z "$sum" ]; then
        web_lock_record "$kind" "$suite" "$name" "$version" "$actual"
    elif [ "$actual" != "$sum" ]; then
        echo "$file does not match tools/web-kit.lock: its SHA-256 is $actual, the lock's $sum" >&2
        return 1
    fi
    echo "$version"
}

# Whether a stamp holds the given key.
web_stamped() { [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]; }

# A kit made before the kit was held (its compiler with no stamp) is used as it is, and never changed: it may be one
# that others share.
web_kit_is_old() {
    [ -x "$web_emscripten/em++" ] && [ ! -f "$web_kit/emscripten/.stamp" ]
}

web_kit_old_notice() {
    [ -n "${web_kit_old_told:-}" ] && return 0
    web_kit_old_told=1
    echo "The web kit in ${BRAMBLECOT_WEB_KIT_GIVEN:-build/web-kit} (${web_kit}) was made before the kit was held," \
        "with Debian 12's binaryen: it is used as it is, and left unchanged. For the held kit, make one in a folder" \
        "of its own: BRAMBLECOT_WEB_KIT=/new/folder build_web; or, where build/web-kit is a link," \
        "rm build/web-kit && build_web." >&2
}

# The version of an installed system package that the kit builds with.
web_system_version() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null || echo none; }

# binaryen, as this compiler expects it: built from Debian 13's source package with the system's compiler, only the
# tools that the compiler runs.
install_web_binaryen() {
    local version source_dir build_dir key options="-DBUILD_TESTS=OFF -DBUILD_EMSCRIPTEN_TOOLS_ONLY=ON \
-DBUILD_STATIC_LIB=ON -DENABLE_WERROR=OFF -DINSTALL_LIBS=OFF"
    key="binaryen $(web_locked source binaryen | awk '{ print $4 }') c++ $(web_system_version g++) $options"
    web_stamped "$web_kit/binaryen/.stamp" "$key" && return 0
    echo "Building binaryen for the browser build's compiler"
    source_dir=$(web_source trixie binaryen) || return 1
    key="binaryen $(web_locked source binaryen | awk '{ print $4 }') c++ $(web_system_version g++) $options"
    build_dir=$web_kit/work/binaryen
    rm -rf "$build_dir" "$web_kit/binaryen.new"
    local launcher=
    command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    # shellcheck disable=SC2086
    if ! { cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$web_kit/binaryen.new" $launcher $options &&
        cmake --build "$build_dir" && cmake --install "$build_dir"; } >"$web_kit/work/binaryen.log" 2>&1; then
        tail -n 20 "$web_kit/work/binaryen.log" >&2
        echo "Building binaryen failed: see $web_kit/work/binaryen.log" >&2
        return 1
    fi
    echo "$key" >"$web_kit/binaryen.new/.stamp"
    rm -rf "$web_kit/binaryen" && mv "$web_kit/binaryen.new" "$web_kit/binaryen"
    rm -rf "$build_dir"
}

# The compiler: unpacked, with a configuration that points it at Debian 12's LLVM and the kit's binaryen.
install_web_compiler() {
    local em=$web_kit/emscripten version key
    if web_kit_is_old; then
        web_kit_old_notice
        return 0
    fi
    install_web_binaryen || return 1
    key="emscripten $(web_locked deb emscripten | awk '{ print $4 }') node $(command -v node)"
    web_stamped "$em/.stamp" "$key" && return 0
    echo "Fetching the compiler for the browser build"
    rm -rf "$web_kit/deb" "$em.new" && mkdir -p "$web_kit/deb"
    version=$(cd "$web_kit/deb" && web_fetch deb trixie emscripten) || return 1
    key="emscripten $version node $(command -v node)"
    dpkg -x "$(compgen -G "$web_kit/deb/emscripten_*.deb" | head -n 1)" "$em.new"
    mkdir -p "$em.new/usr/share/emscripten/node_modules"
    # Its tools are ES modules, which look for packages beside themselves and not on NODE_PATH.
    ln -sfn /usr/share/nodejs/acorn "$em.new/usr/share/emscripten/node_modules/acorn"
    cat >"$em.new/em.config" <<CONFIG
LLVM_ROOT = '/usr/lib/llvm-19/bin'
BINARYEN_ROOT = '$web_kit/binaryen'
NODE_JS = '$(command -v node)'
FROZEN_CACHE = True
CACHE = '$em/usr/share/emscripten/cache'
CONFIG
    # Where it looks when EM_CONFIG is not set, as in the builds that CMake starts.
    ln -sfn ../../../em.config "$em.new/usr/share/emscripten/.emscripten"
    echo "$key" >"$em.new/.stamp"
    rm -rf "$em" && mv "$em.new" "$em"
    rm -rf "$web_kit/deb"
}

# The header-only libraries, as links to Debian's own, in a folder that holds nothing else of the system's.
install_web_headers() {
    local include=$web_kit/include header
    web_kit_is_old && return 0
    mkdir -p "$include"
    for header in fmt spdlog glm nlohmann stb; do
        ln -sfn "/usr/include/$header" "$include/$header"
    done
}

# A source package of the suite at its locked version, fetched and unpacked once into the kit's sources; gives its
# folder.
web_source() {
    local suite=$1 name=$2 sources=$web_kit/sources version folder fetch
    mkdir -p "$web_kit/work"
    version=$(web_locked source "$name" | awk '{ print $4 }')
    folder=$sources/${name}_${version#*:}
    if [ -z "$version" ] || [ ! -f "$folder/.whole" ]; then
        fetch=$(mktemp -d "$web_kit/work/fetch-$name.XXXXXX") || return 1
        version=$(cd "$fetch" && web_fetch source "$suite" "$name") || { rm -rf "$fetch"; return 1; }
        folder=$sources/${name}_${version#*:}
        rm -rf "$folder" "$fetch/unpacked"
        (cd "$fetch" && dpkg-source -x "$(web_fetched_file source "$name" "$version")" unpacked >/dev/null 2>&1) || {
            echo "The source package $name $version does not unpack" >&2
            rm -rf "$fetch"
            return 1
        }
        touch "$fetch/unpacked/.whole"
        mkdir -p "$sources" && mv "$fetch/unpacked" "$folder"
        rm -rf "$fetch"
    fi
    echo "$folder"
}

# A library built by its Makefile, whose install would build programs too: its static library, header and
# pkg-config file only.
build_web_library_by_make() {
    local source_dir=$1 build_dir=$2 sysroot=$3 flags=$4 name=$5 version=$6
    rm -rf "$build_dir" && cp -r "$source_dir" "$build_dir"
    "$web_emscripten/emmake" make -C "$build_dir" -s "$name.a" CFLAGS="-O2 $flags" || return 1
    mkdir -p "$sysroot/lib/pkgconfig" "$sysroot/include"
    cp "$build_dir/$name.a" "$sysroot/lib/"
    cp "$build_dir/$name.h" "$sysroot/include/"
    version=${version#*:}
    sed -e "s|@PREFIX@|$sysroot|; s|@INCDIR@|$sysroot/include|; s|@LIBDIR@|$sysroot/lib|" \
        -e "s|@VERSION@|${version%-*}|" "$source_dir/$name.pc.in" >"$sysroot/lib/pkgconfig/$name.pc"
}

# Builds one of Debian 12's source packages for the browser into a sysroot, with the given CMake options and compiler
# flags (-pthread for the sysroot with threads), unless its stamp shows it built so.
build_web_package() {
    local package=$1 sysroot=$2 flags=$3 cmake_options=$4 source_dir build_dir key
    key="$package $(web_locked source "$package" | awk '{ print $4 }') flags=$flags options=$cmake_options"
    web_stamped "$sysroot/.built-$package" "$key" && return 0
    echo "Building $package for the browser"
    source_dir=$(web_source bookworm "$package") || return 1
    key="$package $(web_locked source "$package" | awk '{ print $4 }') flags=$flags options=$cmake_options"
    build_dir=$web_kit/work/$package-$(basename "$sysroot")
    rm -rf "$build_dir"
    if ! web_build_package_in "$package" "$source_dir" "$build_dir" "$sysroot" "$flags" "$cmake_options" \
        >"$build_dir.log" 2>&1; then
        tail -n 20 "$build_dir.log" >&2
        echo "Building $package for the browser failed: see $build_dir.log" >&2
        return 1
    fi
    rm -rf "$build_dir" "$build_dir.log"
    echo "$key" >"$sysroot/.built-$package"
}

web_build_package_in() {
    local package=$1 source_dir=$2 build_dir=$3 sysroot=$4 flags=$5 cmake_options=$6
    if [ "$package" = zlib ]; then
        # Its CMake file wants sources that Debian's tarball leaves out; its own configure script is complete.
        cp -r "$source_dir" "$build_dir"
        (cd "$build_dir" && CFLAGS="-O2 $flags" "$web_emscripten/emconfigure" ./configure --static \
            --prefix="$sysroot" && "$web_emscripten/emmake" make -s install) || return 1
    elif [ ! -f "$source_dir/CMakeLists.txt" ]; then
        build_web_library_by_make "$source_dir" "$build_dir" "$sysroot" "$flags" "$package" \
            "$(web_locked source "$package" | awk '{ print $4 }')" || return 1
    else
        # shellcheck disable=SC2086
        "$web_emscripten/emcmake" cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
            -DCMAKE_C_FLAGS="-O2 -sSUPPORT_LONGJMP=wasm $flags" \
            -DCMAKE_CXX_FLAGS="-O2 -fwasm-exceptions -sSUPPORT_LONGJMP=wasm $flags" \
            -DCMAKE_POLICY_DEFAULT_CMP0077=NEW $cmake_options &&
            cmake --build "$build_dir" && cmake --install "$build_dir" || return 1
    fi
}

# The sysroot for a build without threads, or with them (an argument of "threads"): a module with threads takes no
# code built without them.
web_sysroot() {
    [ "${1:-}" = threads ] && echo "$web_kit/sysroot-threads" || echo "$web_kit/sysroot"
}

# What a sysroot is made with: the compiler, its binaryen and the LLVM under them.
web_sysroot_key() {
    echo "$(cat "$web_kit/emscripten/.stamp"), $(cat "$web_kit/binaryen/.stamp"), clang $(web_system_version clang-19)"
}

# The libraries that the game links, each with its CMake options.
declare -A web_library_options=(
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
web_libraries=(zlib libsdl2 freetype libogg libvorbis libdeflate libzip)

# The libraries, from Debian 12's source packages, built for the browser into the kit's sysroot, or with threads
# (install_web_libraries threads) into sysroot-threads. A sysroot is made whole beside its place and then moved
# there; one made by another compiler is made again.
install_web_libraries() {
    local sysroot flags="" package key partial
    web_kit_is_old && return 0
    sysroot=$(web_sysroot "${1:-}")
    [ "${1:-}" = threads ] && flags=-pthread
    key=$(web_sysroot_key)
    if web_stamped "$sysroot/.kit" "$key"; then
        for package in "${web_libraries[@]}"; do
            build_web_package "$package" "$sysroot" "$flags" "${web_library_options[$package]:-}" || return 1
        done
        return 0
    fi
    # A sysroot that another compiler made is made anew, beside its place; one left half-made by this compiler is
    # taken up where it stopped.
    partial=$sysroot.new
    web_stamped "$partial/.kit" "$key" || { rm -rf "$partial" && mkdir -p "$partial" && echo "$key" >"$partial/.kit"; }
    for package in "${web_libraries[@]}"; do
        build_web_package "$package" "$partial" "$flags" "${web_library_options[$package]:-}" || return 1
    done
    # The libraries' own text files name the folder they were installed into.
    grep -rlIF "$partial" "$partial" | xargs -r sed -i "s|$partial|$sysroot|g"
    rm -rf "$sysroot" && mv "$partial" "$sysroot"
}

# The test and benchmark libraries, for the benchmarks in the browser (./check --bench), into both sysroots; the
# game's own builds do without them.
install_web_bench_libraries() {
    local variant sysroot flags
    if web_kit_is_old; then
        web_kit_old_notice
        [ -f "$(web_sysroot)/.built-benchmark" ] && [ -f "$(web_sysroot threads)/.built-benchmark" ] && return 0
        echo "That kit has no test and benchmark libraries for the browser, and is not changed here." >&2
        return 1
    fi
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

# The whole kit: the compiler, its binaryen, the headers and both sysroots. The sysroots are built side by side, once
# their sources are all there, since most of their time goes to configure checks that run one at a time.
install_web_kit() {
    local package plain threads status=0
    mkdir -p "$web_kit/work"
    install_web_compiler || return 1
    install_web_headers
    web_kit_is_old && return 0
    if ! web_stamped "$(web_sysroot)/.kit" "$(web_sysroot_key)" ||
        ! web_stamped "$(web_sysroot threads)/.kit" "$(web_sysroot_key)"; then
        for package in "${web_libraries[@]}"; do
            web_source bookworm "$package" >/dev/null || return 1
        done
    fi
    install_web_libraries &
    plain=$!
    install_web_libraries threads &
    threads=$!
    wait "$plain" || status=1
    wait "$threads" || status=1
    return "$status"
}

# The kit and the two builds for the browser: without threads, and with them for pages that are cross-origin
# isolated.
build_web() {
    install_web_kit || return 1
    local preset
    for preset in web web-threads; do
        [ -f "build/wasm/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null || return 1
        cmake --build "build/wasm/$preset" || return 1
    done
}

# Shared by ./play and ./check, which source it from the project's folder.

# Installs what is missing of the named groups of packages.txt.
install_packages() {
    local wanted missing sudo=
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: see packages.txt for what the build needs." >&2
        return
    fi
    wanted=$(awk -v groups=" $* " '/^\[/ { on = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
                                   on && /^[a-z0-9]/' packages.txt | sort -u)
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u) | xargs)
    # A package that is a program already on the PATH, from wherever it came, is there: npm comes with some builds of
    # Node.js rather than as a package of its own, and Debian's would not install beside them.
    missing=$(for package in $missing; do command -v "$package" >/dev/null || echo "$package"; done | xargs)
    [ -n "$missing" ] || return 0
    echo "Installing: $missing"
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# Builds the given targets of a CMake preset; without targets, everything but the benchmarks.
build_preset() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
    cmake --build "build/$preset" ${1:+--target "$@"}
}
source tools/scripts/web-toolchain.sh
source tools/scripts/web-site.sh
source tools/scripts/web-test.sh
source tools/scripts/web-bench.sh

# The Debian packages behind these are listed in packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET sdl2 glesv2 egl openal vorbisfile freetype2 libdeflate libzip stb zlib)
pkg_check_modules(BakeLibraries REQUIRED IMPORTED_TARGET librsvg-2.0 libpng pugixml cairo libzip freetype2 stb)

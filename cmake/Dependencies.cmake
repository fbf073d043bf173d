# Every library comes from a Debian package installed by tools/setup.sh.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(Fontconfig REQUIRED)
find_package(OpenAL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet: Debian's config file has relative include paths and no targets; use the module.
find_package(Bullet REQUIRED)
add_library(vantage_bullet INTERFACE)
target_include_directories(vantage_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(vantage_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ships neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(vantage_recast INTERFACE)
target_include_directories(vantage_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
foreach(lib DetourCrowd DetourTileCache Detour Recast DebugUtils)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(vantage_recast INTERFACE ${RECAST_${lib}_LIBRARY})
endforeach()

# Tweeny is header-only.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

# tinygltf: Debian ships it as a shared library with a CMake package (TinyGLTF::TinyGLTF).
find_package(TinyGLTF REQUIRED)

# Debian packages only; scripts/install-deps installs every one of them.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

set(SCURRY_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

if(SCURRY_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SCURRY_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

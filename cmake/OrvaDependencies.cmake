# Every outside library the project uses, found once, as imported targets
# visible to every folder. Each comes from the Debian package named beside
# it (tools/debian-packages.txt).
#
#   PkgConfig::ORVA_GTK3        gtk+-3.0                    libgtk-3-dev
#   PkgConfig::ORVA_GTK3_X11    gtk+-3.0, gdk-x11-3.0, x11  libgtk-3-dev, libx11-dev
#   PkgConfig::ORVA_PIXMAN      pixman-1                    libpixman-1-dev
#   PkgConfig::ORVA_PANGOCAIRO  pangocairo                  libpango1.0-dev, libcairo2-dev
#   PkgConfig::ORVA_X11_XDAMAGE x11, xdamage                libx11-dev, libxdamage-dev
#   X11::X11                                                libx11-dev
#   OpenGL::GL, OpenGL::GLX                                 libgl-dev, libglx-dev
#   GLEW::GLEW                                              libglew-dev
#   orva_wxbase, orva_wx        wxWidgets base; core + base libwxgtk3.2-dev
#   GTest::gtest, GTest::gtest_main, GTest::gmock           libgtest-dev, libgmock-dev
#       (only with ORVA_BUILD_TESTS)
#   benchmark::benchmark                                    libbenchmark-dev
#       (only with ORVA_BUILD_BENCH)
#   RSVG_CONVERT                renders the SVG icons       librsvg2-bin
#   IMAGEMAGICK_CONVERT         reduces icons to palettes   imagemagick
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVA_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(ORVA_GTK3_X11 REQUIRED IMPORTED_TARGET gtk+-3.0 gdk-x11-3.0 x11)
pkg_check_modules(ORVA_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(ORVA_PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(ORVA_X11_XDAMAGE REQUIRED IMPORTED_TARGET x11 xdamage)
find_package(X11 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(GLEW REQUIRED)

# Looked for only when the tests or the benchmarks are built.
if(ORVA_BUILD_TESTS)
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "The tests need GoogleTest (libgtest-dev, libgmock-dev): install it, "
                        "or configure with -DORVA_BUILD_TESTS=OFF.")
  endif()
endif()
if(ORVA_BUILD_BENCH)
  find_package(benchmark)
  if(NOT benchmark_FOUND)
    message(FATAL_ERROR "The benchmarks need Google Benchmark (libbenchmark-dev): install it, "
                        "or configure with -DORVA_BUILD_BENCH=OFF.")
  endif()
endif()

# The icons are rendered at build time: orvacfg's own icon resources need
# both tools, the desktop icons of the installed tree rsvg-convert. orvatest
# needs neither, so a missing tool fails only the build of what needs it,
# naming its package, and `make run` works without them.
function(orva_find_icon_tool var program package needed_by)
  find_program(${var} ${program})
  if(NOT ${var})
    message(WARNING "${program} (${package}) not found: ${needed_by} cannot be built until it is "
                    "installed.")
    set(${var} ${CMAKE_COMMAND} -DTOOL=${program} -DPACKAGE=${package}
               -P ${CMAKE_SOURCE_DIR}/cmake/missing_build_tool.cmake PARENT_SCOPE)
  endif()
endfunction()
orva_find_icon_tool(RSVG_CONVERT rsvg-convert librsvg2-bin "orvacfg and the desktop icons")
orva_find_icon_tool(IMAGEMAGICK_CONVERT convert imagemagick "orvacfg")

# wxWidgets: orva_wxbase is the base library alone (no GUI), orva_wx core and
# base (GTK 3). FindwxWidgets sets plain variables, so each set is read into
# a target of its own before the next lookup overwrites them.
function(orva_wx_target target)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${target} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

find_package(wxWidgets REQUIRED COMPONENTS base)
# wx-config adds wxUSE_GUI=0 for base; it must not reach GUI code that links
# a base-only library, and base headers do not need it.
list(REMOVE_ITEM wxWidgets_DEFINITIONS wxUSE_GUI=0)
orva_wx_target(orva_wxbase)
unset(wxWidgets_LIBRARIES)
unset(wxWidgets_INCLUDE_DIRS)
unset(wxWidgets_DEFINITIONS)
unset(wxWidgets_CXX_FLAGS)

find_package(wxWidgets REQUIRED COMPONENTS core base)
orva_wx_target(orva_wx)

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
#   benchmark::benchmark                                    libbenchmark-dev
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
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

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

# The distribution's hardening flags, as dpkg-buildflags gives them for a
# package built with hardening=+all: stack protector, _FORTIFY_SOURCE,
# format checks, full RELRO with immediate binding. PIE comes from
# CMAKE_POSITION_INDEPENDENT_CODE. Optimisation and debug information stay
# with the build type. Not for the sanitizer and fuzzer builds, whose
# run-time checks these flags would only get in the way of.
option(ORVA_HARDENING "Build with the distribution's hardening flags" ON)
if(NOT ORVA_HARDENING OR ORVA_SANITIZE OR ORVA_TSAN OR ORVA_FUZZ)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found (package dpkg-dev): building without hardening flags")
  return()
endif()

function(orva_dpkg_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${variable}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-O|^-g$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

orva_dpkg_buildflags(CPPFLAGS orva_cppflags)
orva_dpkg_buildflags(CXXFLAGS orva_cxxflags)
orva_dpkg_buildflags(LDFLAGS orva_ldflags)
# Control-flow protection, which this distribution's dpkg-buildflags does not
# add yet, where the compiler and the processor have it.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fcf-protection ORVA_HAVE_CF_PROTECTION)
if(ORVA_HAVE_CF_PROTECTION)
  list(APPEND orva_cxxflags -fcf-protection)
endif()
list(REMOVE_DUPLICATES orva_cxxflags)
add_compile_options(${orva_cppflags} ${orva_cxxflags})
add_link_options(${orva_ldflags})
message(STATUS "Hardening: ${orva_cppflags} ${orva_cxxflags} ${orva_ldflags}")

# Test registration helpers.
#
#   orva_add_unit_test(TARGET)             plain unit test, also run under the sanitizers
#   orva_add_gui_test(TARGET)              runs on a desktop of its own
#   orva_add_gui_script_test(NAME COMMAND ...)  a script on a desktop of its own
#
# All accept ENVIRONMENT <list>; the GUI ones also ARGS/COMMAND, TIMEOUT,
# DESKTOPS <gui|wm|wayland ...> (default gui), SCREEN <WxH> and SCALE <n>.
#   gui      a bare X server (Xvfb)
#   wm       an X server managed by openbox
#   wayland  weston's headless compositor, with Xwayland for X11 clients
# Each desktop is a ctest label; the test of desktop gui keeps the plain
# name, the others get _wm or _wayland appended. The test sees the desktop's
# name in ORVA_TEST_DESKTOP.
#
# Given SOURCES <files>, unit and GUI tests also create the executable
# TARGET, linked with LIBRARIES <libs> and with GoogleTest's main (unless
# OWN_MAIN), so that adding a test is one line:
#   orva_add_unit_test(thing_test SOURCES thing_test.cpp LIBRARIES orva_thing)
# GoogleTest itself is found in OrvaDependencies.cmake.
include(CTest)

function(orva_test_executable target)
  # The keywords of every caller, so that none is taken for a source.
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT;SCREEN;SCALE" "ENVIRONMENT;ARGS;SOURCES;LIBRARIES;DESKTOPS"
                        ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE ${T_LIBRARIES})
  if(NOT T_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
endfunction()

function(orva_add_unit_test target)
  cmake_parse_arguments(T "OWN_MAIN" "" "ENVIRONMENT;ARGS;SOURCES;LIBRARIES" ${ARGN})
  orva_test_executable(${target} ${ARGN})
  add_test(NAME ${target} COMMAND $<TARGET_FILE:${target}> ${T_ARGS})
  set_tests_properties(${target} PROPERTIES LABELS unit)
  if(T_ENVIRONMENT)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
endfunction()

# Each runner starts its own server or compositor on a display or socket
# it picks itself, so parallel tests never share one.
set(ORVA_DESKTOP_RUNNER_gui ${CMAKE_SOURCE_DIR}/tools/xvfb-run-isolated.sh)
set(ORVA_DESKTOP_RUNNER_wm ${CMAKE_SOURCE_DIR}/tools/openbox-run-isolated.sh)
set(ORVA_DESKTOP_RUNNER_wayland ${CMAKE_SOURCE_DIR}/tools/weston-run-isolated.sh)
set(XVFB_RUN ${ORVA_DESKTOP_RUNNER_gui})

function(orva_add_desktop_tests name)
  cmake_parse_arguments(T "" "TIMEOUT;SCREEN;SCALE" "ENVIRONMENT;COMMAND;DESKTOPS;BASE_ENVIRONMENT"
                        ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_DESKTOPS)
    set(T_DESKTOPS gui)
  endif()
  if(NOT T_SCREEN)
    set(T_SCREEN 1280x1024)
  endif()
  if(NOT T_SCALE)
    set(T_SCALE 1)
  endif()
  foreach(desktop ${T_DESKTOPS})
    set(runner ${ORVA_DESKTOP_RUNNER_${desktop}})
    if(NOT runner)
      message(FATAL_ERROR "${name}: no desktop called ${desktop}")
    endif()
    set(test_name ${name})
    if(NOT desktop STREQUAL "gui")
      set(test_name ${name}_${desktop})
    endif()
    set(env ${T_BASE_ENVIRONMENT} "ORVA_TEST_DESKTOP=${desktop}")
    if(desktop STREQUAL "wayland")
      add_test(NAME ${test_name}
               COMMAND ${runner} --size ${T_SCREEN} --scale ${T_SCALE} ${T_COMMAND})
    else()
      add_test(NAME ${test_name}
               COMMAND ${runner} -s "-screen 0 ${T_SCREEN}x24 +extension GLX" ${T_COMMAND})
      list(APPEND env "GDK_BACKEND=x11" "GDK_SCALE=${T_SCALE}")
    endif()
    if(T_ENVIRONMENT)
      list(PREPEND env ${T_ENVIRONMENT})
    endif()
    set_tests_properties(${test_name} PROPERTIES LABELS ${desktop} TIMEOUT ${T_TIMEOUT}
                                                 ENVIRONMENT "${env}")
  endforeach()
endfunction()

function(orva_add_gui_test target)
  # Every keyword is parsed here, so that none is taken for a source
  # whatever order the caller writes them in.
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT;SCREEN;SCALE" "ENVIRONMENT;ARGS;SOURCES;LIBRARIES;DESKTOPS"
                        ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${target}: unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  orva_test_executable(${target} ${ARGN})
  set(desktop_args)
  foreach(keyword TIMEOUT SCREEN SCALE ENVIRONMENT DESKTOPS)
    if(DEFINED T_${keyword})
      list(APPEND desktop_args ${keyword} ${T_${keyword}})
    endif()
  endforeach()
  orva_add_desktop_tests(${target} ${desktop_args}
    COMMAND $<TARGET_FILE:${target}> ${T_ARGS}
    BASE_ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;NO_AT_BRIDGE=1;GTK_A11Y=none")
endfunction()

function(orva_add_gui_script_test name)
  orva_add_desktop_tests(${name} ${ARGN} BASE_ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1")
endfunction()

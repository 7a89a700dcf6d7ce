# Test registration helpers.
#
#   orva_add_unit_test(TARGET)   plain unit test, also run under the sanitizers
#   orva_add_gui_test(TARGET)    runs in an X server of its own
#
# Both accept ENVIRONMENT <list> and ARGS <list>. Given SOURCES <files>, they
# also create the executable TARGET, linked with LIBRARIES <libs> and with
# GoogleTest's main (unless OWN_MAIN), so that adding a test is one line:
#   orva_add_unit_test(thing_test SOURCES thing_test.cpp LIBRARIES orva_thing)
# GoogleTest itself is found in OrvaDependencies.cmake.
include(CTest)

function(orva_test_executable target)
  # The keywords of both callers, so that none is taken for a source.
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "ENVIRONMENT;ARGS;SOURCES;LIBRARIES" ${ARGN})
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

# Each GUI test gets an X server of its own; the display number is chosen
# by the server, so parallel tests never share one.
set(XVFB_RUN ${CMAKE_SOURCE_DIR}/tools/xvfb-run-isolated.sh)
function(orva_add_gui_test target)
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "ENVIRONMENT;ARGS;SOURCES;LIBRARIES" ${ARGN})
  orva_test_executable(${target} ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${target}
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 +extension GLX"
                   $<TARGET_FILE:${target}> ${T_ARGS})
  set_tests_properties(${target} PROPERTIES LABELS gui TIMEOUT ${T_TIMEOUT})
  set(env "LIBGL_ALWAYS_SOFTWARE=1;NO_AT_BRIDGE=1;GDK_BACKEND=x11;GTK_A11Y=none")
  if(T_ENVIRONMENT)
    list(PREPEND env ${T_ENVIRONMENT})
  endif()
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# A script test (shell or python) that needs its own X server.
function(orva_add_gui_script_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "ENVIRONMENT;COMMAND" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name}
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 +extension GLX" ${T_COMMAND})
  set(env "LIBGL_ALWAYS_SOFTWARE=1;GDK_BACKEND=x11")
  if(T_ENVIRONMENT)
    list(PREPEND env ${T_ENVIRONMENT})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# Every tests/tst_*.cpp is one test program. Logic tests link the logic
# library only; GUI tests (under widgets/tests) link the widgets and run
# on the offscreen platform.
function(sk1_add_tests dir lib)
  file(GLOB _tests CONFIGURE_DEPENDS "${dir}/tst_*.cpp")
  foreach(_src IN LISTS _tests)
    get_filename_component(_name "${_src}" NAME_WE)
    add_executable(${_name} "${_src}")
    target_link_libraries(${_name} PRIVATE ${lib} Qt6::Test)
    target_compile_definitions(${_name} PRIVATE SK1_TEST_DATA="${dir}/data")
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8"
      TIMEOUT 300)
  endforeach()
endfunction()

# A static Qt links only the default platform plugin (Windows); the batch
# tool and the tests paint offscreen.
function(sk1_import_offscreen target)
  get_target_property(_type Qt6::Core TYPE)
  if(WIN32 AND _type STREQUAL "STATIC_LIBRARY")
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()

# Every tests/tst_*.cpp is one test program. Logic tests link the logic
# library only; GUI tests (under widgets/tests) link the widgets and run
# on the offscreen platform.
function(sk1_add_tests dir lib)
  file(GLOB _tests CONFIGURE_DEPENDS "${dir}/tst_*.cpp")
  foreach(_src IN LISTS _tests)
    get_filename_component(_name "${_src}" NAME_WE)
    add_executable(${_name} "${_src}")
    target_link_libraries(${_name} PRIVATE ${lib} Qt6::Test nlohmann_json::nlohmann_json)
    target_compile_definitions(${_name} PRIVATE SK1_TEST_DATA="${dir}/data")
    sk1_import_offscreen(${_name})
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8"
      TIMEOUT 300)
  endforeach()
endfunction()

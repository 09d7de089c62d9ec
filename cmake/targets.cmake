# The three kinds of target of this project. Each folder makes one.

# A folder of the component: its objects go into libTAVWizardExpAndImp.so.
function(tav_component_folder name)
  add_library(${name} OBJECT ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_sources(TAVWizardExpAndImp PRIVATE $<TARGET_OBJECTS:${name}>)
endfunction()

# A library outside the component: an adapter, the stand-in suite, test support.
function(tav_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC TAVWizardExpAndImp ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# A GoogleTest program. Each of its tests runs in a process of its own, labelled `name`.
function(tav_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -O0)  # The tests take longer to optimise than to run.
  target_link_libraries(${name} PRIVATE TAVWizardExpAndImp ${arg_LIBRARIES} GTest::gmock_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${name} TIMEOUT 900)
endfunction()

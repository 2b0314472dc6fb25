# Small helpers so that adding a source file never needs a build-file edit.

# fishing_glob(OUT dir...) collects the .cpp files directly inside each folder.
function(fishing_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# fishing_test_folder(name LIBS...) makes test_<name> from tests/<name>/*.cpp,
# labelled <name> so that `ctest -L <name>` runs just that folder.
function(fishing_test_folder name)
  fishing_glob(srcs ${CMAKE_SOURCE_DIR}/tests/${name})
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE
    FISHING_CONTENT_DIR="${FISHING_CONTENT_DIR}"
    FISHING_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# fishing_bench(area LIBS...) makes build/bench/bench_<area> from bench/bench_<area>.cpp.
function(fishing_bench area)
  add_executable(bench_${area} ${CMAKE_SOURCE_DIR}/bench/bench_${area}.cpp)
  target_link_libraries(bench_${area} PRIVATE ${ARGN} benchmark::benchmark Threads::Threads)
  target_compile_definitions(bench_${area} PRIVATE FISHING_CONTENT_DIR="${FISHING_CONTENT_DIR}")
  set_target_properties(bench_${area} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

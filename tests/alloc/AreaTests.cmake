# Included by tests/CMakeLists.txt for test_alloc. The allocation tests count every heap
# allocation: they link the benchmarks' counter, which replaces the global operator new, and
# play the benchmarks' input scripts on the real game.
target_sources(test_alloc PRIVATE
  ${CMAKE_SOURCE_DIR}/bench/AllocationCounter.cpp
  ${CMAKE_SOURCE_DIR}/bench/BenchGame.cpp
  ${CMAKE_SOURCE_DIR}/bench/RealGamePlay.cpp)
target_include_directories(test_alloc PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(test_alloc PRIVATE WELDRUN_BENCH_DIR="${CMAKE_SOURCE_DIR}/bench")

cmake_minimum_required(VERSION 3.25)
# Configures the project in BINARY as a player would (no test option given) with
# GoogleTest and Google Benchmark hidden and the unity batching of UNITY and BATCH, builds
# the game and checks that it is there. The directory is kept between runs, its cache made
# afresh each time.
string(TOUPPER "${BUILD_TYPE}" config)
set(configure ${CMAKE_COMMAND} --fresh -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} "-DCMAKE_CXX_FLAGS_${config}=${FLAGS}"
    -DTORVANE_WERROR=${WERROR} -DTORVANE_UNITY_BUILD=${UNITY} -DTORVANE_UNITY_BATCH_SIZE=${BATCH}
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE)
if(LAUNCHER)
  list(APPEND configure -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(COMMAND ${configure} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without the test libraries failed:\n${error}")
endif()

file(STRINGS ${BINARY}/CMakeCache.txt tests_option REGEX "^TORVANE_TESTS:")
if(NOT tests_option STREQUAL "TORVANE_TESTS:BOOL=OFF")
  message(FATAL_ERROR "the tests are built unless asked for: ${tests_option}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target torvane
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the game (unity ${UNITY}, batches of ${BATCH}) failed:\n${output}")
endif()
if(NOT EXISTS ${BINARY}/torvane)
  message(FATAL_ERROR "the build made no ${BINARY}/torvane")
endif()
message(STATUS "built ${BINARY}/torvane")

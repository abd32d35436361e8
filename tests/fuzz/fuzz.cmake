# libFuzzer runs of the saved-game reader and the ad configuration's parsing, when clang with
# libFuzzer is on the machine. They are built by clang apart from the rest (which gcc builds)
# from the few pure sources they need, and run for a bounded time from the corpus of valid
# inputs beside this file, under AddressSanitizer and UndefinedBehaviorSanitizer.
find_program(QM_FUZZ_CLANGXX NAMES clang++-14 clang++)
if(NOT QM_FUZZ_CLANGXX)
  message(STATUS "clang++ not found: the fuzz tests run as seeded mutation loops only")
  return()
endif()

set(qm_fuzz_sources
    ${CMAKE_SOURCE_DIR}/src/platform/nrbf/NrbfReader.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/nrbf/NrbfWriter.cpp
    ${CMAKE_SOURCE_DIR}/src/services/playgames/SaveGameCodec.cpp
    ${CMAKE_SOURCE_DIR}/src/services/ads/AdsData.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/core/JsonNesting.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/services/fuzz/FuzzTargets.cpp)
get_target_property(qm_json_includes nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
set(qm_fuzz_includes -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_CURRENT_SOURCE_DIR})
foreach(dir ${qm_json_includes})
  list(APPEND qm_fuzz_includes -I${dir})
endforeach()

set(qm_fuzzers "")
foreach(target save_game ads_config)
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${target}_fuzz)
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzz
    COMMAND ${QM_FUZZ_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined ${qm_fuzz_includes} ${qm_fuzz_sources}
            ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}_fuzz.cpp -o ${binary}
    DEPENDS ${qm_fuzz_sources} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}_fuzz.cpp
    COMMENT "Building the ${target} fuzzer with clang"
    VERBATIM)
  list(APPEND qm_fuzzers ${binary})
  # New inputs go to a scratch folder; the shipped corpus is only read.
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${target}_found)
  add_test(NAME fuzz.${target}
           COMMAND sh -c "mkdir -p '${scratch}' && exec '${binary}' -seed=1 -max_total_time=5 \
-rss_limit_mb=1024 -timeout=5 -artifact_prefix='${scratch}/' '${scratch}' '${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${target}'")
  set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 60)
endforeach()
add_custom_target(qm_fuzzers ALL DEPENDS ${qm_fuzzers})

# libFuzzer runs of the app's outside inputs (the "fuzz" preset: everything built by clang with
# AddressSanitizer, UndefinedBehaviorSanitizer and fuzzer coverage). Each runs for a bounded time
# from the corpus of valid inputs beside this file; inputs it finds go to a scratch folder.
set(QM_FUZZ_SECONDS 10 CACHE STRING "Seconds each libFuzzer test runs")
set(qm_app_fuzzers stored_records:FuzzStoredRecords store_values:FuzzStoreValues
                   templates:FuzzTemplate pictures:FuzzPicture driver_lines:FuzzDriverLines)
foreach(pair ${qm_app_fuzzers})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 corpus)
  list(GET parts 1 function)
  add_executable(${corpus}_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/app_fuzz_main.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/app/fuzz/AppFuzzTargets.cpp)
  target_compile_definitions(${corpus}_fuzz PRIVATE QM_FUZZ_TARGET=${function}
                             QM_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets" QM_ART_DIR="${CMAKE_BINARY_DIR}/art")
  target_include_directories(${corpus}_fuzz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${corpus}_fuzz PRIVATE qm_app)
  target_link_options(${corpus}_fuzz PRIVATE -fsanitize=fuzzer)
  add_dependencies(${corpus}_fuzz qm_art)
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${corpus}_found)
  add_test(NAME fuzz.app.${corpus}
           COMMAND sh -c "mkdir -p '${scratch}' && exec '$<TARGET_FILE:${corpus}_fuzz>' -seed=1 \
-max_total_time=${QM_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
-artifact_prefix='${scratch}/' '${scratch}' '${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${corpus}'")
  set_tests_properties(fuzz.app.${corpus} PROPERTIES TIMEOUT 120 LABELS fuzz
                       ENVIRONMENT "${QM_TEST_ENVIRONMENT}")
endforeach()

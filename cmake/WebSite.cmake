# The browser site in build-web/site/: index.html, quillmoor.js with its thread worker, the .wasm,
# and quillmoor.data packing the scenes, the generated art and the fonts into the page's files.
set(QM_HOST_ART_DIR "${CMAKE_SOURCE_DIR}/build/art" CACHE PATH
    "The art the desktop build's generator drew (scripts/web.sh builds it)")
if(NOT EXISTS "${QM_HOST_ART_DIR}/manifest.json")
  message(FATAL_ERROR "No art in ${QM_HOST_ART_DIR}: build the desktop's qm_art target first")
endif()
set(site "${CMAKE_BINARY_DIR}/site")
set(web_src "${CMAKE_SOURCE_DIR}/src/app/web")
set(fonts /usr/share/fonts/truetype/dejavu)

add_executable(quillmoor src/app/main.cpp)
target_link_libraries(quillmoor PRIVATE qm_app)
set_target_properties(quillmoor PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
target_compile_definitions(quillmoor PRIVATE QM_ASSET_DIR="/assets" QM_ART_DIR="/art")
# The page's files: the app finds its assets beside "the executable" (the root folder), and the
# fonts where the desktop's FontCache looks for them.
set(packed
    "${CMAKE_SOURCE_DIR}/assets@/assets" "${QM_HOST_ART_DIR}@/art"
    "${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set(preload)
foreach(entry ${packed})
  list(APPEND preload "SHELL:--preload-file ${entry}")
endforeach()
target_link_options(quillmoor PRIVATE
  ${preload}
  "SHELL:--pre-js ${web_src}/page_runtime.js"
  -lidbfs.js
  -sFETCH=1
  -sPTHREAD_POOL_SIZE=6
  # Shared memory that grows slows every access from JavaScript; the app fits in a fixed heap.
  -sINITIAL_MEMORY=268435456
  -sTOTAL_STACK=1048576
  -sENVIRONMENT=web,worker
  -sEXPORTED_FUNCTIONS=_main,_qm_drive,_qm_wake,_qm_page_hidden,_qm_page_resized,_qm_show_frame,_malloc,_free,_htons,_ntohs
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,UTF8ToString
  -sFORCE_FILESYSTEM=1
  # SDL's audio and events call these from its inline JavaScript, which does not pull them in.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_src}/sdl_js_functions.json")
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS "${web_src}/page_runtime.js")
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS ${packed_assets}
                                                           "${QM_HOST_ART_DIR}/manifest.json")
# The installable app: its manifest and icon, and last the service worker that lists the site.
find_program(QM_PYTHON3 python3 REQUIRED)
add_custom_command(TARGET quillmoor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${web_src}/index.html" "${site}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${web_src}/manifest.webmanifest" "${site}/manifest.webmanifest"
  COMMAND ${CMAKE_COMMAND} -E copy "${QM_HOST_ART_DIR}/UI/icon.png" "${site}/icon-512.png"
  COMMAND ${QM_PYTHON3} "${CMAKE_SOURCE_DIR}/scripts/web_offline.py" "${site}"
          "${web_src}/service_worker.js"
  VERBATIM)
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS "${web_src}/index.html"
             "${web_src}/manifest.webmanifest" "${web_src}/service_worker.js")

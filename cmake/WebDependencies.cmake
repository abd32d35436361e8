# The browser build's libraries: static Emscripten builds of SDL2, SDL2_ttf, SDL2_image,
# SDL2_mixer and SQLite made by scripts/web-deps.sh into its cache folder, and the distribution's
# header-only nlohmann-json. They stand in for the desktop's system packages under the same
# target names, so the layers link them unchanged.
if(NOT QM_WEB_DEPS_PREFIX)
  if(DEFINED ENV{QM_WEB_DEPS})
    set(QM_WEB_DEPS_PREFIX "$ENV{QM_WEB_DEPS}/prefix")
  else()
    set(QM_WEB_DEPS_PREFIX "$ENV{HOME}/.cache/quillmoor-web-deps/prefix")
  endif()
endif()
set(QM_WEB_DEPS_PREFIX "${QM_WEB_DEPS_PREFIX}" CACHE PATH "Where scripts/web-deps.sh installed the web libraries")
if(NOT EXISTS "${QM_WEB_DEPS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${QM_WEB_DEPS_PREFIX}: run bash scripts/web-deps.sh")
endif()

# What the browser's standard library (libc++ 13) names differently from the desktop's.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/compat")

# Everything runs with shared memory: the store, task and HTTP threads are real threads.
# Coroutines hand over to each other with tail calls, and exceptions are WebAssembly's own
# (JavaScript-emulated ones route every call that may throw through JavaScript): current
# browsers run both.
add_compile_options(-pthread -fwasm-exceptions -mtail-call)
# The std:: names of coroutines stand on libc++ 13's std::experimental ones (compat/coroutine).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-pthread -fwasm-exceptions -mtail-call)

function(qm_web_library target)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${QM_WEB_DEPS_PREFIX}/lib/lib${name}.a")
  endforeach()
  add_library(${target} INTERFACE)
  # Plain include paths, not system ones, so these SDL2 headers win over the SDL 1 headers in
  # Emscripten's own system folder.
  target_include_directories(${target} INTERFACE "${QM_WEB_DEPS_PREFIX}/include"
                                                 "${QM_WEB_DEPS_PREFIX}/include/SDL2")
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()

qm_web_library(qm_web_sdl SDL2_ttf SDL2_image SDL2_mixer freetype png16 jpeg z SDL2)
add_library(PkgConfig::SDL2 ALIAS qm_web_sdl)
qm_web_library(qm_web_sqlite sqlite3)
add_library(SQLite::SQLite3 ALIAS qm_web_sqlite)
add_library(Threads::Threads INTERFACE IMPORTED)

# Header-only: the distribution's headers, copied beside the web libraries so that no other host
# header comes along.
find_path(QM_NLOHMANN_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${QM_NLOHMANN_HEADERS}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/web-include")

# SDL_mixer is linked in (a page cannot open libraries at run time); there is no libcurl, the
# browser's fetch carries HTTP.
add_library(qm_loaded_on_use INTERFACE)

# The web build (Emscripten): every library comes from RIMSHOT_WEB_PREFIX, where tools/web builds SDL2 and
# Box2D from Debian's sources and copies the header-only libraries, so the host's headers are never seen.
# The targets carry the names the native build finds, so the source folders link the same way.
set(RIMSHOT_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/prefix" CACHE PATH "The web build's libraries")

function(rimshot_web_library name)
  cmake_parse_arguments(ARG "" "ARCHIVE" "INCLUDES" ${ARGN})
  if(ARG_ARCHIVE)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${RIMSHOT_WEB_PREFIX}/lib/${ARG_ARCHIVE}")
  else()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  list(TRANSFORM ARG_INCLUDES PREPEND "${RIMSHOT_WEB_PREFIX}/")
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

rimshot_web_library(glm::glm INCLUDES include)
rimshot_web_library(nlohmann_json::nlohmann_json INCLUDES include)
rimshot_web_library(CLI11::CLI11 INCLUDES include)
rimshot_web_library(SDL2::SDL2 ARCHIVE libSDL2.a INCLUDES include include/SDL2)
rimshot_web_library(box2d::box2d ARCHIVE libbox2d.a INCLUDES include)
# WebGL and the page's single thread come with Emscripten itself.
add_library(GLESv2 INTERFACE)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Size first: the game's code is compiled at -Oz with link-time optimisation, and the linked program is
# shrunk again by Binaryen's wasm-opt (emcc's -Oz at link). The routines hand over between coroutines
# without tail calls, so the page needs no WebAssembly tail calls (clang 14 compiling for size with them
# lost parts of values returned by value). Exceptions are caught (the save reader and the content files
# report damage through them). Debian's libc++ 14 keeps coroutines under experimental/, which clang marks
# as deprecated.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
add_compile_options(-flto -sDISABLE_EXCEPTION_CATCHING=0 -Wno-deprecated-experimental-coroutine)
add_link_options(-flto -sDISABLE_EXCEPTION_CATCHING=0)

# A page's program: WebGL 1, a growing heap, the small allocator, shrunk again by Binaryen. The game's page
# and the floor page of the benchmarks (tools/bench) are built alike.
function(rimshot_web_page target)
  target_link_options(${target} PRIVATE
    -Oz -sMALLOC=emmalloc -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # emcc's own wasm-opt run stops after one round; running -Oz until nothing changes saves 1 % more.
  find_program(RIMSHOT_WASM_OPT wasm-opt REQUIRED)
  set(wasm "$<TARGET_FILE_DIR:${target}>/${target}.wasm")
  add_custom_command(TARGET ${target} POST_BUILD COMMAND "${RIMSHOT_WASM_OPT}" -Oz --converge "${wasm}" -o "${wasm}"
    VERBATIM)
endfunction()

# The game's page: IndexedDB for the saves, the game's data and font packed into rimshot.data, and the
# page's glue (web/rimshot-pre.js) inside the module.
# tools/web passes the font cut down to the characters the game bakes (RIMSHOT_WEB_FONT).
set(RIMSHOT_WEB_FONT "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf" CACHE FILEPATH "The page's font")

function(rimshot_web_program target)
  set(font "${RIMSHOT_WEB_FONT}")
  rimshot_web_page(${target})
  target_link_options(${target} PRIVATE
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -lidbfs.js
    # SDL's sound calls library functions of Emscripten's without asking for them (a file: their names
    # start with a dollar sign, which the build's command lines would change).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
    "--pre-js=${PROJECT_SOURCE_DIR}/web/rimshot-pre.js"
    "--preload-file=${PROJECT_SOURCE_DIR}/data@/data"
    "--preload-file=${font}@/font/Quicksand-Bold.ttf")
  set_target_properties(${target} PROPERTIES LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/rimshot-pre.js;${font}")
endfunction()

# The floor page of the benchmarks (web/floor/): SDL2 and GL ES 2 clearing and presenting the canvas on
# every animation frame, with the game's frame timer; built into build-web/game/floor/.
add_executable(window_floor bench/WindowFloor.cpp src/platform/app/WebFrameTimer.cpp)
target_include_directories(window_floor PRIVATE src)
target_link_libraries(window_floor PRIVATE SDL2::SDL2 GLESv2)
rimshot_web_page(window_floor)
set_target_properties(window_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/floor")

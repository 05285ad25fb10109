# The web build: the same game compiled to WebAssembly with Debian's emscripten, against the
# libraries scripts/setup-web builds from Debian's source packages. Configured by scripts/web
# (emcmake cmake -DBLOBFALL_WEB_PREFIX=...); it makes blobfall.js and blobfall.wasm, and the
# page, the font and the level files beside them.
#
# Emscripten's ports download their sources from the internet: none may be asked for.

if(NOT BLOBFALL_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DBLOBFALL_WEB_PREFIX=<the libraries of scripts/setup-web>")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${BLOBFALL_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${BLOBFALL_WEB_PREFIX})
set(SDL2_DIR ${BLOBFALL_WEB_PREFIX}/lib/cmake/SDL2)
find_package(SDL2 REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${BLOBFALL_WEB_PREFIX}/lib/cmake/SDL2)
find_package(SDL2_ttf REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${BLOBFALL_WEB_PREFIX}/lib/cmake/SDL2_ttf)
find_package(box2d REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${BLOBFALL_WEB_PREFIX}/lib/cmake/box2d)
find_library(BLOBFALL_WEB_SQLITE sqlite3 REQUIRED NO_DEFAULT_PATH PATHS ${BLOBFALL_WEB_PREFIX}/lib)
find_library(BLOBFALL_WEB_FREETYPE freetype REQUIRED NO_DEFAULT_PATH PATHS ${BLOBFALL_WEB_PREFIX}/lib)
# nlohmann-json: the installed header, linked into the prefix by scripts/setup-web.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${BLOBFALL_WEB_PREFIX}/include)

# EM_ASM's JavaScript names its arguments $0, $1...
set(BLOBFALL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wno-dollar-in-identifier-extension)
if(BLOBFALL_WERROR)
  list(APPEND BLOBFALL_WARNINGS -Werror)
endif()
# The save-file reader and the level files catch the exceptions of damaged input.
add_compile_options(-fexceptions)
# The C++20 pieces that emscripten's libc++ lacks (see the header).
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/engine/web/cxx20_compat.h")
add_link_options(-fexceptions)

# What the browser has no place for (the HTTP module, xdg-open, the lock file, the thread
# hand-overs) has its browser counterpart in src/engine/web/ and src/app/web/.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX
  ".*/(httplib_connection|http_module|http_text|xdg_url_opener|data_folder_lock|store_flush|journal_mode|local_ad_network_thread|local_social_sdk_thread)\\.cpp$")
add_library(blobfall_engine STATIC ${ENGINE_SOURCES})
target_include_directories(blobfall_engine PUBLIC src)
# Screenshots are left out of the web build: a stand-in SDL_image that refuses to write one.
target_include_directories(blobfall_engine PRIVATE src/engine/render/no_image)
target_compile_options(blobfall_engine PRIVATE ${BLOBFALL_WARNINGS})
# The browser's lock has no file to hold.
set_source_files_properties(src/engine/web/browser_data_folder_lock.cpp PROPERTIES
  COMPILE_OPTIONS -Wno-unused-private-field)
set_source_files_properties(src/engine/core/engine.cpp PROPERTIES
  COMPILE_OPTIONS "-include;${PROJECT_SOURCE_DIR}/src/engine/web/malloc_trim.h")
target_compile_definitions(blobfall_engine PUBLIC BLOBFALL_VERSION="${PROJECT_VERSION}")
target_link_libraries(blobfall_engine PUBLIC nlohmann_json::nlohmann_json
  PRIVATE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static box2d::box2d ${BLOBFALL_WEB_SQLITE} ${BLOBFALL_WEB_FREETYPE})

# The level files lie in the page's own file system.
blobfall_add_game_libraries("/game/levels")

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|window_loop|platform_choice)\\.cpp$")
list(APPEND APP_SOURCES src/app/web/platform_choice.cpp)
add_library(blobfall_app STATIC ${APP_SOURCES})
target_compile_options(blobfall_app PRIVATE ${BLOBFALL_WARNINGS})
target_link_libraries(blobfall_app PUBLIC blobfall_bots PRIVATE SDL2::SDL2-static)

add_executable(blobfall src/app/main.cpp)
target_compile_options(blobfall PRIVATE ${BLOBFALL_WARNINGS})
target_link_libraries(blobfall PRIVATE blobfall_app idbfs.js)
# No threads (the page needs no cross-origin isolation); the data folder in IndexedDB; the
# font and the level files packed into blobfall.data; the page is written by hand, so emcc
# makes only the .js and the .wasm.
target_link_options(blobfall PRIVATE
  -sWASM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFETCH=1 -sEXIT_RUNTIME=0
  -sMODULARIZE=0 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString
  # SDL's Web Audio callbacks call dynCall, which this emscripten leaves out unless asked
  # (a file, so that no shell sees the "$" of its name).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/levels@/game/levels")
set_target_properties(blobfall PROPERTIES SUFFIX ".js")

# The page and its script beside the program.
foreach(file index.html blobfall-page.js)
  configure_file(web/${file} ${PROJECT_BINARY_DIR}/${file} COPYONLY)
endforeach()

# No compile or link line may name a port.
add_custom_command(TARGET blobfall PRE_LINK
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/web/check-no-ports.cmake
  VERBATIM)

# WebAssembly build: dependency targets from the prefix that
# scripts/web/build-deps.sh fills (found through CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH, see scripts/web/build.sh), and the page targets.

# The version keeps CMake from taking emscripten's own stub SDL2 config.
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_mixer 2.6 REQUIRED CONFIG)
find_package(SDL2_ttf 2.20 REQUIRED CONFIG)
find_package(SDL2_image 2.6 REQUIRED CONFIG)
find_package(box2d 2.4.1 EXACT REQUIRED CONFIG)

# The static builds export only the -static targets; give them the names the
# desktop build links.
foreach(lib SDL2_mixer SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# nlohmann_json is header-only, so the host's package serves. Its include
# directory is /usr/include, which would hand the host's C library headers to
# emscripten; point the target at a folder that holds only a link to its headers.
find_package(nlohmann_json 3.11 REQUIRED CONFIG PATHS /usr/share/cmake /usr/lib/cmake
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
get_target_property(FB_JSON_INCLUDE nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
list(GET FB_JSON_INCLUDE 0 FB_JSON_INCLUDE)
set(FB_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${FB_WEB_JSON_INCLUDE})
file(CREATE_LINK ${FB_JSON_INCLUDE}/nlohmann ${FB_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FB_WEB_JSON_INCLUDE})
# RapidJSON, header-only too, the same way: a link in that folder, which becomes its folder.
find_package(RapidJSON 1.1 REQUIRED CONFIG PATHS /usr/share/cmake /usr/lib/cmake
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
file(CREATE_LINK ${RAPIDJSON_INCLUDE_DIRS}/rapidjson ${FB_WEB_JSON_INCLUDE}/rapidjson SYMBOLIC)
set(RAPIDJSON_INCLUDE_DIRS ${FB_WEB_JSON_INCLUDE})

set(FB_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
include_directories(BEFORE SYSTEM ${FB_WEB_DIR}/compat)
# emcc's JavaScript passes need Debian's node modules (acorn) at link time,
# whoever runs the build.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Each co_await on the compat coroutine types warns that they are deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# fb_web_page(TARGET OUTPUT_DIR [PRELOAD src@/dst ...]): links TARGET as a page
# TARGET.html/.js/.wasm/.data in OUTPUT_DIR, with index.html beside it.
# -sUSE_SDL=0 keeps emscripten's downloading SDL port out; for the same reason
# no -lSDL2_mixer. Mix_OpenAudio needs the two JS helpers in funcs.json.
# The renderer needs no WebGL extension, and enabling every one the browser offers, as
# emscripten does by default, took a third of the time to make the drawing context.
function(fb_web_page target output_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRELOAD")
  set(preload)
  foreach(entry ${arg_PRELOAD})
    list(APPEND preload "SHELL:--preload-file ${entry}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${FB_WEB_DIR}/funcs.json
    "SHELL:--shell-file ${FB_WEB_DIR}/shell.html" ${preload})
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${output_dir}
    LINK_DEPENDS "${FB_WEB_DIR}/shell.html;${FB_WEB_DIR}/funcs.json")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${output_dir}/${target}.html ${output_dir}/index.html)
endfunction()

# The game's page installs to a phone's home screen and starts offline: manifest, icons
# and a service worker versioned by what it caches (tools/web_offline.py).
function(fb_web_offline target output_dir)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web_offline.py ${FB_WEB_DIR} ${output_dir})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${FB_WEB_DIR}/sw.js;${FB_WEB_DIR}/manifest.webmanifest;${FB_WEB_DIR}/icons/fruitbear.svg;${CMAKE_SOURCE_DIR}/tools/web_offline.py")
endfunction()

# The page's copy of content/: sound clips as Ogg Vorbis (the download is mostly sound)
# and the font the desktop takes from the system.
function(fb_web_content target out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set(font /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
  set(stamp ${CMAKE_BINARY_DIR}/web-content.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web_content.py ${CMAKE_SOURCE_DIR}/content ${out} ${font}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/tools/web_content.py
    COMMENT "Staging the web content")
  add_custom_target(${target}_content DEPENDS ${stamp})
  add_dependencies(${target} ${target}_content)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
endfunction()

# Called after the desktop targets are defined: turns the executable into the
# game's page and adds the pipeline's stand-in program.
function(fb_web_pages)
  set(content ${CMAKE_BINARY_DIR}/web-content)
  fb_web_page(fruitbear ${CMAKE_BINARY_DIR}/site PRELOAD ${content}@/content)
  fb_web_content(fruitbear ${content})
  fb_web_offline(fruitbear ${CMAKE_BINARY_DIR}/site)
  # The settings folder is mirrored in the browser's storage (app/web/BrowserMain.cpp).
  target_link_options(fruitbear PRIVATE -lidbfs.js)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/webprobe ${CMAKE_BINARY_DIR}/webprobe)
endfunction()

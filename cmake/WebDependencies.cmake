# The browser build (emscripten). GL ES 2 is WebGL and comes with emscripten, as do the C and C++
# libraries; there are no threads. SDL2 is compiled here from Debian's own source package, unpacked
# by scripts/web.sh, with its emscripten video and audio drivers. The header-only libraries come from
# Debian's packages through a folder of links: adding /usr/include itself would put the host's C
# library in front of emscripten's.
set(ORCHARDINE_SDL2_SOURCE "" CACHE PATH "SDL2's source tree (Debian's libsdl2 source package)")
if(NOT EXISTS "${ORCHARDINE_SDL2_SOURCE}/include/SDL.h")
  message(FATAL_ERROR "ORCHARDINE_SDL2_SOURCE must name SDL2's source tree; scripts/web.sh fetches it")
endif()

set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(link nlohmann=/usr/include/nlohmann glm=/usr/include/glm stb=/usr/include/stb
        SDL2=${ORCHARDINE_SDL2_SOURCE}/include)
  string(REPLACE "=" ";" link ${link})
  list(GET link 0 name)
  list(GET link 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing (scripts/deps.sh web installs it)")
  endif()
  file(CREATE_LINK ${target} ${host_include}/${name} SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR ${host_include}/stb)

add_library(web_host_headers INTERFACE)
target_include_directories(web_host_headers SYSTEM INTERFACE ${host_include})
add_library(nlohmann_json::nlohmann_json ALIAS web_host_headers)
add_library(glm::glm ALIAS web_host_headers)
find_package(Threads REQUIRED) # emscripten's C library without pthreads: the calls exist, threads fail to start
add_library(web_gles2 INTERFACE) # WebGL through emscripten's GL library, linked by default
add_library(PkgConfig::GLES2 ALIAS web_gles2)

# SDL2 as its emscripten configuration (SDL_config_emscripten.h) asks: the subsystems with a browser
# driver or a generic one, built with SDL's own sources only.
set(sdl ${ORCHARDINE_SDL2_SOURCE}/src)
set(sdl_folders
    . atomic audio audio/dummy audio/disk audio/emscripten cpuinfo dynapi events file filesystem/emscripten
    haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual loadso/dlopen locale
    locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2
    render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix video
    video/dummy video/emscripten video/yuv2rgb)
set(sdl_sources)
foreach(folder ${sdl_folders})
  file(GLOB folder_sources ${sdl}/${folder}/*.c)
  list(APPEND sdl_sources ${folder_sources})
endforeach()
add_library(sdl2_web STATIC ${sdl_sources})
target_include_directories(sdl2_web PRIVATE ${ORCHARDINE_SDL2_SOURCE}/include PUBLIC ${host_include})
target_compile_options(sdl2_web PRIVATE -w) # SDL's own code, built as its authors ship it
add_library(PkgConfig::SDL2 ALIAS sdl2_web)

# C++ exceptions as WebAssembly's own (the game reports bad assets and saves through them).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine) # clang 14 with this libc++
add_link_options(-fwasm-exceptions)

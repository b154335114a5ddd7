# The browser build (configured with emcmake): the page velmora.html with
# velmora.js, velmora.wasm, velmora.data (the chart picture) and the service
# worker offline.js, in site/ of the build directory. That folder holds the
# page's files and nothing else, so that a server of it offers no file of
# the build.
set(VELMORA_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(VELMORA_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The chart picture generator runs under node, on the real file system; the
# wasm is inside its script, which node loads without fetching.
add_executable(make-chart-picture tools/make_chart_picture.cpp)
target_link_options(make-chart-picture PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
find_program(VELMORA_NODE node REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/qzt.pic
  COMMAND ${VELMORA_NODE} $<TARGET_FILE:make-chart-picture> ${CMAKE_BINARY_DIR}/qzt.pic
  DEPENDS make-chart-picture)
add_custom_target(chart_picture ALL DEPENDS ${CMAKE_BINARY_DIR}/qzt.pic)

# The program's two-lane doubles become WebAssembly's 128-bit vectors (every
# lane rounds as a scalar double would, and there is no fused multiply-add,
# so the numbers are the native build's). The four-lane pass is left to the
# processors that have it natively: on the page a four-lane vector would be
# two of these, with no gain. The program is optimised as a whole at the
# link (a run's steps call across files: the pass, the chart's dots, the
# screen), which saves a few per cent of a Monte Carlo run.
set(VELMORA_WEB_CODE_OPTIONS -msimd128 -flto)
target_compile_options(velmora_core PRIVATE ${VELMORA_WEB_CODE_OPTIONS})

# The page takes key scripts in the headless runner's language, with its parser.
file(GLOB VELMORA_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(velmora src/main_web.cpp ${VELMORA_WEB_SOURCES})
target_compile_options(velmora PRIVATE ${VELMORA_WEB_CODE_OPTIONS})
target_link_libraries(velmora PRIVATE velmora_core)
set_target_properties(velmora PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${VELMORA_SITE_DIR})
add_dependencies(velmora chart_picture)
# The program's waits let the browser run (ASYNCIFY); its saved state on the
# unwound stack needs more than the default room in deep dialogs. The page
# is kept as written (the HTML minifier this emscripten calls is not there).
target_link_options(velmora PRIVATE
  ${VELMORA_WEB_CODE_OPTIONS} -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
  --shell-file ${VELMORA_WEB_DIR}/shell.html
  --pre-js ${VELMORA_WEB_DIR}/page.js
  --preload-file ${CMAKE_BINARY_DIR}/qzt.pic@/installed/qzt.pic)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS
  ${VELMORA_WEB_DIR}/shell.html ${VELMORA_WEB_DIR}/page.js ${CMAKE_BINARY_DIR}/qzt.pic)
configure_file(${VELMORA_WEB_DIR}/offline.js ${VELMORA_SITE_DIR}/offline.js COPYONLY)

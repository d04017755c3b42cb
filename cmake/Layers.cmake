# The game's libraries stand in one order. Each src/ folder is one library
# and may use only the libraries of lower layers: the engine at the bottom,
# then the saved-state foundation, the game's model and rules and its
# pictures, the screens, and the program on top. Folders in the same layer do not use each other.
#
# Two checks keep the order: hellhand_library refuses a DEPENDS on a library
# that is not lower, and every build scans the sources of each library and
# fails on an #include of a higher or sideways library (and, inside the
# engine, of a higher or sideways engine folder).
# folder:layer, from the bottom up.
set(HELLHAND_LAYER_TABLE
    "platform:0"             # the engine
    "save:1"                 # the save pattern and the records saves hold
    "items:2" "progress:3" "world:4" "duel:5" "cloud:5"  # model and rules
    "gameart:5"              # the game's pictures, registered with the engine
    "screens:6"              # controllers and layouts
    "app:7")                 # registers every scene; main()

# The engine's own folders (src/platform/<folder>) stand in an order of their
# own, checked by the same scan: a file may include the engine folders below
# its own, never one beside or above it.
set(HELLHAND_ENGINE_LAYER_TABLE
    "services:0" "geometry:0"  # the platform's services; points, colours, transforms
    "text:1"                   # fonts, rich text, line layout, the text measurer
    "art:2"                    # the raster, the art kit, the picture registry, pictures by path
    "scene:3"                  # the tree, canvases, the frame loop, input, tasks, templates
    "animation:4" "audio:4"    # animators; sound sources and the music
    "widgets:5"                # texts, images, buttons, lists, the builders
    "headless:6" "demo:6"      # the headless runner and driver; the widget demo
    "sdl:7")                   # the window, the renderer, screenshots

function(hellhand_layer_of folder out)
  set(found -1)
  foreach(entry IN LISTS HELLHAND_LAYER_TABLE)
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 lvl)
    if(name STREQUAL folder)
      set(found ${lvl})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# hellhand_layer_check(<target> <root> <folder> <as>): before <target> builds,
# the includes of every source below <root>/<folder> are checked against the
# layer of <as> (a library folder; for tests, the library they link).
function(hellhand_layer_check target root folder as)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
  string(MD5 tag "${root}/${folder}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer-check-${folder}-${tag}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DAS=${as} -DSRC=${root}
            "-DTABLE=${HELLHAND_LAYER_TABLE}" "-DENGINE_TABLE=${HELLHAND_ENGINE_LAYER_TABLE}"
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
            ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
    COMMENT "Checking the includes of ${folder} against the layer order"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()

# hellhand_library(<folder> [DEPENDS <folder>...]): the static library
# hh_<folder> from every .cpp below src/<folder>.
function(hellhand_library folder)
  cmake_parse_arguments(L "" "" "DEPENDS" ${ARGN})
  hellhand_layer_of(${folder} own)
  if(own LESS 0)
    message(FATAL_ERROR "src/${folder} has no place in HELLHAND_LAYER_TABLE (cmake/Layers.cmake)")
  endif()
  foreach(dep IN LISTS L_DEPENDS)
    hellhand_layer_of(${dep} lvl)
    if(lvl LESS 0 OR NOT lvl LESS own)
      message(FATAL_ERROR "hh_${folder} may not use hh_${dep}: only libraries of lower layers (cmake/Layers.cmake)")
    endif()
  endforeach()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/src/app/main\\.cpp$")
  add_library(hh_${folder} STATIC ${srcs})
  hellhand_layer_check(hh_${folder} ${PROJECT_SOURCE_DIR}/src ${folder} ${folder})
  target_include_directories(hh_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS L_DEPENDS)
    target_link_libraries(hh_${folder} PUBLIC hh_${dep})
  endforeach()
endfunction()

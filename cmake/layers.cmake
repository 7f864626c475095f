# The layers of the program, enforced by the build.
#
# The game (src/) sees the engine only through its public headers. Those are linked into
# <build>/engine_api/engine/..., the one engine include folder the game is given; the engine's
# private parts (engine/platform/, where SDL, SDL_mixer, OpenGL, assimp and FreeType are used, and
# every *_internal.h) are left out, so `#include "engine/platform/..."` from src/ does not compile.
# The engine itself builds with the repository root.
#
# The game itself is five layers, one folder of src/ each and one library each, lowest first (the
# table below). A layer may use its own folder, the layers it names, and of the engine either
# every public header or only those it names. The folders of the game are on every layer's include
# path, so the includes are read: a file that includes a header of a layer it may not use fails
# the configuration, naming the file, the include and what its layer may use.
#
# A library header that the system keeps in /usr/include would still be found, so the includes
# are also read for those: no file of the game may include SDL, OpenGL, epoxy, assimp, FreeType,
# stb, X11 or a private engine header, and no public engine header may include one of those
# libraries. The checks run when the build is configured and again whenever a file of the game
# changes.
#
# Also a script: cmake -DORVANEL_SOURCE_DIR=<repo> [-DORVANEL_STAMP=<file>] -P cmake/layers.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.22)
endif()

# ---- the game's layers, lowest first
#   play     the rules of play and the play session: plain data, no picture, sound, file or clock
#   records  the saved games, the ranking and the replay files beside them
#   scene    the pictures and sounds of play, and the table of data files they are made from
#   screens  the 2D screens and in-game panels
#   app      the application: Main and its scene machine, the command line, the data folder and
#            the start-up checks
set(ORVANEL_GAME_LAYERS play records scene screens app)
set(ORVANEL_LAYER_USES_play "")
set(ORVANEL_LAYER_USES_records play)
set(ORVANEL_LAYER_USES_scene play)
set(ORVANEL_LAYER_USES_screens play records scene)
set(ORVANEL_LAYER_USES_app play records scene screens)
# The engine headers each layer may include: ALL for every public one.
set(ORVANEL_LAYER_ENGINE_play math_types.h)
set(ORVANEL_LAYER_ENGINE_records math_types.h utf8.h)
set(ORVANEL_LAYER_ENGINE_scene ALL)
set(ORVANEL_LAYER_ENGINE_screens ALL)
set(ORVANEL_LAYER_ENGINE_app ALL)
# Headers the build makes, which any layer may include.
set(ORVANEL_GENERATED_HEADERS version.h)

# Headers of the libraries only the engine's platform code may use.
set(ORVANEL_LIBRARY_INCLUDES "^(SDL|GL/|GLES[0-9]*/|epoxy/|assimp/|ft2build|freetype/|stb|X11/)")
# Engine headers only the engine may use.
set(ORVANEL_PRIVATE_ENGINE_INCLUDES "(^|/)engine/(platform/|.*_internal\\.h$)")

# True for an engine header that is part of its interface (the path is relative to engine/).
function(orvanel_is_public_engine_header header out)
  if(header MATCHES "^platform/" OR header MATCHES "_internal\\.h$")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Appends "file: #include <...>" to the list named `out_list` for every include of `file` that
# matches `pattern`.
function(orvanel_forbidden_includes file pattern out_list)
  set(found ${${out_list}})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      if(CMAKE_MATCH_1 MATCHES "${pattern}")
        string(STRIP "${line}" line)
        list(APPEND found "${file}: ${line}")
      endif()
    endif()
  endforeach()
  set(${out_list} ${found} PARENT_SCOPE)
endfunction()

# Appends to `out_list` every include of `file` (in the game's `layer`) that its layer may not
# use, with what the layer may use.
function(orvanel_layer_includes source_dir file layer out_list)
  set(found ${${out_list}})
  set(allowed ${layer} ${ORVANEL_LAYER_USES_${layer}})
  set(engine_allowed ${ORVANEL_LAYER_ENGINE_${layer}})
  list(TRANSFORM allowed APPEND "/" OUTPUT_VARIABLE may)
  if(engine_allowed STREQUAL "ALL")
    list(APPEND may "engine/ (its public headers)")
  else()
    list(TRANSFORM engine_allowed PREPEND "engine/" OUTPUT_VARIABLE engine_may)
    list(APPEND may ${engine_may})
  endif()
  list(JOIN may ", " may_text)
  get_filename_component(here ${file} DIRECTORY)
  file(RELATIVE_PATH shown ${source_dir} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    string(STRIP "${line}" line)
    set(bad FALSE)
    if(header MATCHES "^engine/(.*)$")
      if(NOT engine_allowed STREQUAL "ALL" AND NOT CMAKE_MATCH_1 IN_LIST engine_allowed)
        set(bad TRUE)
      endif()
    elseif(header MATCHES "^([a-z_]+)/")
      if(CMAKE_MATCH_1 IN_LIST ORVANEL_GAME_LAYERS AND NOT CMAKE_MATCH_1 IN_LIST allowed)
        set(bad TRUE)
      elseif(NOT CMAKE_MATCH_1 IN_LIST ORVANEL_GAME_LAYERS AND NOT EXISTS ${here}/${header})
        set(bad TRUE)
      endif()
    elseif(header MATCHES "\\.\\.")
      set(bad TRUE)
    elseif(NOT header IN_LIST ORVANEL_GENERATED_HEADERS AND NOT EXISTS ${here}/${header})
      set(bad TRUE)
    endif()
    if(bad)
      list(APPEND found "${shown}: ${line}: ${layer}/ may include only from ${may_text}")
    endif()
  endforeach()
  set(${out_list} ${found} PARENT_SCOPE)
endfunction()

function(orvanel_check_layers source_dir)
  set(problems)
  file(GLOB_RECURSE game_files ${source_dir}/src/*.h ${source_dir}/src/*.cpp ${source_dir}/src/*.in)
  foreach(f IN LISTS game_files)
    orvanel_forbidden_includes(${f} "${ORVANEL_LIBRARY_INCLUDES}|${ORVANEL_PRIVATE_ENGINE_INCLUDES}" problems)
  endforeach()
  file(GLOB_RECURSE engine_headers RELATIVE ${source_dir}/engine ${source_dir}/engine/*.h)
  foreach(h IN LISTS engine_headers)
    orvanel_is_public_engine_header(${h} public)
    if(public)
      orvanel_forbidden_includes(${source_dir}/engine/${h}
                                 "${ORVANEL_LIBRARY_INCLUDES}|${ORVANEL_PRIVATE_ENGINE_INCLUDES}" problems)
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "An include crosses the layers: the game may use only the engine's public "
                        "headers, and those may not include the libraries the engine is built on.\n  ${text}")
  endif()
  # The game's own layers.
  set(problems)
  foreach(f IN LISTS game_files)
    file(RELATIVE_PATH rel ${source_dir}/src ${f})
    if(rel MATCHES "^([a-z_]+)/" AND CMAKE_MATCH_1 IN_LIST ORVANEL_GAME_LAYERS)
      orvanel_layer_includes(${source_dir} ${f} ${CMAKE_MATCH_1} problems)
    else()
      list(APPEND problems "src/${rel}: not in a layer's folder (${ORVANEL_GAME_LAYERS})")
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "An include crosses the game's layers (cmake/layers.cmake lists what each may use):\n  ${text}")
  endif()
endfunction()

# One static library per layer of the game, orvanel_<layer>, from the sources in its folder
# (`exclude`: a regular expression of sources left out), linked to the layers it may use and to
# the engine: the engine's library where the layer may use any of its code, only its header folder
# where the layer may use nothing but its maths (glm's types, all in headers).
function(orvanel_add_game_layer layer source_dir binary_dir exclude)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/src/${layer}/*.cpp)
  if(exclude)
    list(FILTER sources EXCLUDE REGEX "${exclude}")
  endif()
  add_library(orvanel_${layer} STATIC ${sources})
  target_include_directories(orvanel_${layer} PUBLIC ${source_dir}/src ${binary_dir}/generated)
  foreach(dep IN LISTS ORVANEL_LAYER_USES_${layer})
    target_link_libraries(orvanel_${layer} PUBLIC orvanel_${dep})
  endforeach()
  if(ORVANEL_LAYER_ENGINE_${layer} STREQUAL "ALL" OR "utf8.h" IN_LIST ORVANEL_LAYER_ENGINE_${layer})
    target_link_libraries(orvanel_${layer} PUBLIC orvanel_engine)
  else()
    target_link_libraries(orvanel_${layer} PUBLIC orvanel_engine_headers)
  endif()
  add_dependencies(orvanel_${layer} layer_check)
endfunction()

# Links the engine's public headers into `api_dir`/engine/, removing links of headers that are gone
# or no longer public. Copies instead where the file system has no symbolic links.
function(orvanel_make_engine_api source_dir api_dir)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source_dir}/engine ${source_dir}/engine/*.h)
  set(wanted)
  foreach(h IN LISTS headers)
    orvanel_is_public_engine_header(${h} public)
    if(public)
      list(APPEND wanted ${h})
    endif()
  endforeach()
  if(EXISTS ${api_dir}/engine)
    file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${api_dir}/engine ${api_dir}/engine/*)
    foreach(h IN LISTS present)
      if(NOT h IN_LIST wanted)
        file(REMOVE ${api_dir}/engine/${h})
      endif()
    endforeach()
  endif()
  foreach(h IN LISTS wanted)
    get_filename_component(dir ${api_dir}/engine/${h} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${source_dir}/engine/${h} ${api_dir}/engine/${h} COPY_ON_ERROR SYMBOLIC)
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND ORVANEL_SOURCE_DIR)
  orvanel_check_layers(${ORVANEL_SOURCE_DIR})
  if(ORVANEL_STAMP)
    file(TOUCH ${ORVANEL_STAMP})
  endif()
endif()

# The layers of the program, enforced by the build.
#
# The game (src/) sees the engine only through its public headers. Those are linked into
# <build>/engine_api/engine/..., the one engine include folder the game is given; the engine's
# private parts (engine/platform/, where SDL, SDL_mixer, OpenGL, assimp and FreeType are used, and
# every *_internal.h) are left out, so `#include "engine/platform/..."` from src/ does not compile.
# The engine itself builds with the repository root.
#
# A library header that the system keeps in /usr/include would still be found, so the includes
# are also read: no file of the game may include SDL, OpenGL, epoxy, assimp, FreeType, stb, X11 or
# a private engine header, and no public engine header may include one of those libraries. The
# check runs when the build is configured and again whenever a file of the game changes.
#
# Also a script: cmake -DORVANEL_SOURCE_DIR=<repo> [-DORVANEL_STAMP=<file>] -P cmake/layers.cmake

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

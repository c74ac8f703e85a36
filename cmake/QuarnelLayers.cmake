# The include roots of the layers. Every header is included by its path from
# src/ ("engine/board.h"), but no target has src/ itself on its include path:
# each layer gets a folder of its own in the build tree holding links to its
# source folders only, and a layer's library puts that folder on its public
# include path. A library thus sees its own headers and, through its declared
# dependencies, those of the layers below it; a header of any other layer is
# not found, and the file that includes it does not build.
#
# Folders that hold a Qt folder beside the core's files (platform, storage,
# view, dialogs, analysis) are linked entry by entry, leaving out "qt", which the
# Qt layers' roots link on its own; the globs make a new file in such a
# folder run the configuration again, which links it.

set(QUARNEL_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src)
get_filename_component(QUARNEL_SOURCE_ROOT ${QUARNEL_SOURCE_ROOT} ABSOLUTE)

# quarnel_layer_root(<root> [FOLDERS <folder>...] [WITHOUT_QT <folder>...])
# Makes <root> anew: for each of FOLDERS (relative to src/, such as "engine"
# or "platform/qt") a link to the whole folder; for each of WITHOUT_QT a
# folder of that name with a link to every entry of the source folder but
# its "qt".
function(quarnel_layer_root root)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;WITHOUT_QT")
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS arg_FOLDERS)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${QUARNEL_SOURCE_ROOT}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(folder IN LISTS arg_WITHOUT_QT)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${QUARNEL_SOURCE_ROOT}/${folder}
         ${QUARNEL_SOURCE_ROOT}/${folder}/*)
    foreach(entry IN LISTS entries)
      if(NOT entry STREQUAL "qt")
        file(CREATE_LINK ${QUARNEL_SOURCE_ROOT}/${folder}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
endfunction()

# The roots of every layer under <folder>: QUARNEL_ROOT_<LAYER> in the
# caller's scope, for PLATFORM, ENGINE, ANALYSIS, STORAGE, COMMANDS,
# QT_PLATFORM and QT (the Qt front end).
macro(quarnel_layer_roots folder)
  set(QUARNEL_ROOT_PLATFORM ${folder}/platform)
  set(QUARNEL_ROOT_ENGINE ${folder}/engine)
  set(QUARNEL_ROOT_ANALYSIS ${folder}/analysis)
  set(QUARNEL_ROOT_STORAGE ${folder}/storage)
  set(QUARNEL_ROOT_COMMANDS ${folder}/commands)
  set(QUARNEL_ROOT_QT_PLATFORM ${folder}/qt_platform)
  set(QUARNEL_ROOT_QT ${folder}/qt)
  quarnel_layer_root(${QUARNEL_ROOT_PLATFORM} WITHOUT_QT platform)
  quarnel_layer_root(${QUARNEL_ROOT_ENGINE} FOLDERS engine)
  quarnel_layer_root(${QUARNEL_ROOT_ANALYSIS} WITHOUT_QT analysis)
  quarnel_layer_root(${QUARNEL_ROOT_STORAGE} WITHOUT_QT storage)
  quarnel_layer_root(${QUARNEL_ROOT_COMMANDS} FOLDERS input WITHOUT_QT dialogs view)
  quarnel_layer_root(${QUARNEL_ROOT_QT_PLATFORM} FOLDERS platform/qt storage/qt)
  quarnel_layer_root(${QUARNEL_ROOT_QT} FOLDERS view/qt dialogs/qt analysis/qt)
endmacro()

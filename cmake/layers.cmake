# The program's layers: one folder and one library each, and the layers each one uses. This list
# is the program's dependency graph: a layer sees the headers of the layers it names (and of
# theirs) and no other, so an include that points up or sideways fails to compile.
#
# Files ending in _win.cpp call Windows and are built in the cross build only; every other .cpp
# of a layer is pure C++, built and unit-tested natively as well.
#
#   base         ASCII text, path parts, message cutting, argument quoting, windows as tables
#   res          the resource numbers shared by the program and its resource script
#   platform     the thin Win32 layer
#   settings     the stored defaults and their file
#   git          running git (and its progress window), the repository folder, the five operations
#   integration  the IDE integration's assistant and installation
#   ui           the main window, the commit window and the askpass window
#   app          start-up, the command line, the run modes
function(ferrovane_layers)
  ferrovane_layer(base)
  ferrovane_layer(res)
  ferrovane_layer(platform USES base res)
  ferrovane_layer(settings USES base platform)
  ferrovane_layer(git USES base platform)
  ferrovane_layer(integration USES base platform)
  ferrovane_layer(ui USES base platform settings git)
  ferrovane_layer(app USES base platform settings git integration ui PROGRAM_ENTRY main_win.cpp)
endfunction()

# The headers of a layer are reached as "<layer>/<file>.h" through a folder of the build tree
# that holds the layer's folder alone, so that no target sees the source root.
function(ferrovane_layer_headers layer out)
  set(dir ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Native build: the pure sources of the layer, once per variant (FERROVANE_VARIANTS), as
# ferrovane_<layer>_<variant>. Cross build: all of them, as ferrovane_<layer>; the program's
# entry (PROGRAM_ENTRY) is left to the program so that the test tools can link the layer.
function(ferrovane_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM_ENTRY" "USES")
  ferrovane_layer_headers(${layer} headers)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  if(arg_PROGRAM_ENTRY)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${layer}/${arg_PROGRAM_ENTRY})
  endif()
  if(WIN32)
    set(variants "")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
    set(variants ${FERROVANE_VARIANTS})
  endif()
  if(NOT variants)
    set(variants "-")
  endif()
  foreach(variant IN LISTS variants)
    set(suffix "")
    if(NOT variant STREQUAL "-")
      set(suffix _${variant})
    endif()
    set(target ferrovane_${layer}${suffix})
    set(uses)
    foreach(used IN LISTS arg_USES)
      list(APPEND uses ferrovane_${used}${suffix})
    endforeach()
    if(sources)
      add_library(${target} STATIC ${sources})
      target_include_directories(${target} PUBLIC ${headers})
      target_link_libraries(${target} PUBLIC ${uses})
      # A variant's own options (the sanitizers), on every library of it and what links it.
      target_compile_options(${target} PUBLIC ${FERROVANE_VARIANT_COMPILE_OPTIONS${suffix}})
      target_link_options(${target} PUBLIC ${FERROVANE_VARIANT_LINK_OPTIONS${suffix}})
    else()
      add_library(${target} INTERFACE)
      target_include_directories(${target} INTERFACE ${headers})
      target_link_libraries(${target} INTERFACE ${uses})
    endif()
  endforeach()
endfunction()

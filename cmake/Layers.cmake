# Every layer's target checks its folder's includes before it compiles: an
# include of a layer that the target does not link, or of Qt outside the
# window, fails the build with the reason (scripts/check-layers;
# scripts/lint runs it too). The layers are the folders of src/, in the
# order src/CMakeLists.txt adds them; what each links is in its own
# CMakeLists.txt.
find_program(VELMORA_BASH bash REQUIRED)
get_property(velmora_layer_dirs DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY SUBDIRECTORIES)
file(GLOB velmora_layer_lists ${PROJECT_SOURCE_DIR}/src/*/CMakeLists.txt)
foreach(dir IN LISTS velmora_layer_dirs)
  get_filename_component(layer ${dir} NAME)
  if(NOT TARGET velmora_${layer})
    continue()
  endif()
  file(GLOB_RECURSE layer_files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/layers/${layer}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${VELMORA_BASH} ${PROJECT_SOURCE_DIR}/scripts/check-layers ${layer}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${layer_files} ${PROJECT_SOURCE_DIR}/src/CMakeLists.txt ${velmora_layer_lists}
            ${PROJECT_SOURCE_DIR}/scripts/check-layers
    COMMENT "Checking the includes of src/${layer}"
    VERBATIM)
  add_custom_target(velmora_${layer}_layers DEPENDS ${stamp})
  add_dependencies(velmora_${layer} velmora_${layer}_layers)
endforeach()

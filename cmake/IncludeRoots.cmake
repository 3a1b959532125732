# Every layer includes through a folder of links to what it may use, and never
# through the source tree itself: an include that goes the wrong way is then
# not found, and the build stops there.
#
#   milfos_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <root name> <path>...)
#
# links each <path> (a folder or a file, relative to the source tree) into the
# root of that name and puts the root on the target's include path.
function(milfos_include_root target scope name)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

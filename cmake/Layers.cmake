# Each folder of the program is a library of its own, and its headers are reached as
# "folder/Name.h" through an include root that holds that one folder and nothing else. A library
# sees its own root and the roots of the libraries it links; each links PRIVATE what its own
# headers do not show, so that it passes on no root its users do not need. An include that
# reaches up a layer, or sideways into a folder the library does not link itself, names a file
# the compiler cannot find and fails the build.
function(porutemika_layer target)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(root ${PROJECT_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

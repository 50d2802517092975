# Each folder of the program is a library of its own, and its headers are reached as
# "folder/Name.h" through an include root that holds that one folder and nothing else. A library
# sees its own root and the roots of the libraries it links; each links PRIVATE what its own
# headers do not show, so that it passes on no root its users do not need. An include that
# reaches up a layer, or sideways into a folder the library does not link itself, names a file
# the compiler cannot find and fails the build.
#
# A layer that keeps some headers to itself names the ones it shows after HEADERS: only those
# are in its root, and its own sources reach the others beside them. Further libraries of the
# same folder, after ALSO, share its root.
#
# A folder of a layer that is a layer of its own, a room of forms/ say, names the folder it is in
# after IN: its headers are then reached as "forms/room/Name.h".
function(porutemika_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "IN" "ALSO;HEADERS")
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    if(layer_IN)
        set(folder ${layer_IN}/${folder})
    endif()
    set(root ${PROJECT_BINARY_DIR}/include/${folder})
    if(layer_HEADERS)
        # The root holds a link per header shown, never one to the whole folder, and none to a
        # header no longer shown.
        if(IS_SYMLINK ${root}/${folder})
            file(REMOVE ${root}/${folder})
        endif()
        file(REMOVE_RECURSE ${root}/${folder})
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header IN LISTS layer_HEADERS)
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header}
                 SYMBOLIC)
        endforeach()
    else()
        cmake_path(GET folder PARENT_PATH above)
        file(MAKE_DIRECTORY ${root}/${above})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
    foreach(library IN ITEMS ${target} ${layer_ALSO})
        target_include_directories(${library} PUBLIC ${root})
    endforeach()
endfunction()

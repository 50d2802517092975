# What differs per platform sits in one file per platform: the POSIX one, X.cpp, and beside it
# XWindows.cpp for Windows, which a Windows build compiles in its place. A part whose Windows
# file is not there yet is named at configure time and left out.
function(porutemika_platform_sources target)
    foreach(name IN LISTS ARGN)
        if(WIN32)
            set(file ${name}Windows.cpp)
        else()
            set(file ${name}.cpp)
        endif()
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
            target_sources(${target} PRIVATE ${file})
        else()
            message(WARNING "${target}: no ${file} yet, so ${name} is left out of this build")
        endif()
    endforeach()
endfunction()

# A cross build runs tools of this tree while it builds (the chime synthesizer, the icon writer),
# and its tests under Wine one more (the X screen's grabber): those come from a build of the same
# tree for the build machine, made beside this one.
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(host_build ${PROJECT_BINARY_DIR}/host)
    set(host_tools tools/chimes/make_chimes desktop/porutemika_icon_files
        tools/screengrab/porutemika-screengrab)
    list(TRANSFORM host_tools PREPEND ${host_build}/ OUTPUT_VARIABLE host_tool_files)
    ExternalProject_Add(host_tools
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${host_build}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_build} --target make_chimes
                      porutemika_icon_files porutemika-screengrab
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${host_tool_files}
        INSTALL_COMMAND "")
    foreach(tool IN LISTS host_tools)
        cmake_path(GET tool FILENAME name)
        add_executable(${name} IMPORTED GLOBAL)
        set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${host_build}/${tool})
    endforeach()
endif()

# Cross-compiles for Windows x64 with Debian's mingw-w64 (the POSIX thread model, which
# std::thread needs). Used for the Qt and libsndfile builds of `scripts/setup windows` and for
# the program's own `windows` preset; the prefixes those builds leave in the cache are searched
# like the mingw sysroot, so find_package(Qt6) and pkg-config find the cross libraries only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_porutemika_cache "$ENV{XDG_CACHE_HOME}/porutemika/windows")
else()
  set(_porutemika_cache "$ENV{HOME}/.cache/porutemika/windows")
endif()
# Only finished builds: a prefix is complete once its `done` marker is written.
file(GLOB _porutemika_done LIST_DIRECTORIES false "${_porutemika_cache}/*/done")
set(_porutemika_prefixes)
foreach(_done IN LISTS _porutemika_done)
  get_filename_component(_prefix "${_done}" DIRECTORY)
  list(APPEND _porutemika_prefixes "${_prefix}")
endforeach()
list(SORT _porutemika_prefixes)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${_porutemika_prefixes})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the cross prefixes' .pc files, never the host's.
set(_porutemika_pc)
foreach(_prefix IN LISTS _porutemika_prefixes)
  list(APPEND _porutemika_pc "${_prefix}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" _porutemika_pc "${_porutemika_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${_porutemika_pc}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

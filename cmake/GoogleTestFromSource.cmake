# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# GoogleTest for a Windows cross build and for WebAssembly, from the sources
# Debian's googletest package installs (which define GTest::gtest and
# GTest::gtest_main); for Windows it needs the POSIX thread model of the
# compiler. SYSTEM makes its headers system headers to the tests, so the
# project's warnings do not reach them.
set(googletest_source /usr/src/googletest)
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${googletest_source}: install Debian's googletest package")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its own sources build with the warnings it chooses (-Wundef among them),
# which a new release may trip on a new compiler (1.18's
# GTEST_HAS_DEATH_TEST under emscripten's clang): warnings as errors are the
# project's rule for its own code, so its targets go without -Werror.
foreach(target gtest gtest_main)
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -Werror)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
endforeach()

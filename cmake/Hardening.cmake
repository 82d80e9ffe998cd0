# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Hardened native programs: position-independent, full RELRO, a stack that
# cannot execute, stack protection, and the C library's checked functions.
# Each flag goes in only where this compiler and linker take it: not every
# architecture has -fcf-protection (x86 alone) or -fstack-clash-protection.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "RALLO_COMPILER_TAKES${flag}" accepted)
  check_cxx_compiler_flag(${flag} ${accepted})
  if(${accepted})
    add_compile_options(${flag})
  endif()
endforeach()
foreach(flag -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  string(MAKE_C_IDENTIFIER "RALLO_LINKER_TAKES${flag}" accepted)
  check_linker_flag(CXX ${flag} ${accepted})
  if(${accepted})
    add_link_options(${flag})
  endif()
endforeach()

# PIE is left to a toolchain that makes it by default, as Debian's do. CMake's
# own PIE flags put -fPIE on the link line too, which overrides the -fPIC
# that a Qt built with reduce-relocations asks for: a program optimised at
# link time then crashes as QApplication starts.
check_cxx_source_compiles("#ifndef __PIE__\n#error not PIE\n#endif\nint main() {}" RALLO_TOOLCHAIN_MAKES_PIE)
if(NOT RALLO_TOOLCHAIN_MAKES_PIE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# _FORTIFY_SOURCE=2 unless the flags given, or the compiler itself (as
# Ubuntu's does when optimising), already set a level: a second definition
# warns on every file, and a level 3 would drop to 2. Checked at every
# configure, with the build type's flags, since either may have changed.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${build_type}} -O2")
set(CMAKE_REQUIRED_QUIET ON)
unset(RALLO_FORTIFY_LEVEL_GIVEN CACHE)
check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error no level\n#endif\nint main() {}" RALLO_FORTIFY_LEVEL_GIVEN)
unset(CMAKE_REQUIRED_QUIET)
unset(CMAKE_REQUIRED_FLAGS)
if(RALLO_FORTIFY_LEVEL_GIVEN)
  message(STATUS "_FORTIFY_SOURCE: the level the flags or the compiler set")
else()
  message(STATUS "_FORTIFY_SOURCE: 2, except in Debug")
  # Not at -O0 (Debug), where the C library warns that it does nothing.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

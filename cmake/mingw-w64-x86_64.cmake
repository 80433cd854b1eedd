# Cross build for 64-bit Windows with the MinGW-w64 compilers of the posix thread model
# (std::thread and std::mutex need it). Programs are linked statically, so that Wine or a
# Windows machine runs them without the compiler's run-time DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TR716_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TR716_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TR716_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TR716_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TR716_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Build-time programs (the template writer) and tests run under Wine.
find_program(TR716_WINE wine)
if(TR716_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TR716_WINE})
endif()

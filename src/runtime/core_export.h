// The export macros of the Vornel libraries. A class or function of a library's public
// interface carries its library's macro (VORNEL_CORE_EXPORT for libVornelCore, ...); everything
// else is built with hidden visibility and stays inside the library. The library's own code is
// compiled with VORNEL_BUILD_<NAME>_LIB, its users without; a program that links the static
// libraries (built with BUILD_SHARED_LIBS=OFF) gets VORNEL_STATIC from the CMake package.
#pragma once

#define VORNEL_DECL_EXPORT __attribute__((visibility("default")))
#define VORNEL_DECL_IMPORT __attribute__((visibility("default")))

#if defined(VORNEL_STATIC)
#define VORNEL_CORE_EXPORT
#elif defined(VORNEL_BUILD_CORE_LIB)
#define VORNEL_CORE_EXPORT VORNEL_DECL_EXPORT
#else
#define VORNEL_CORE_EXPORT VORNEL_DECL_IMPORT
#endif

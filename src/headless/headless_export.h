// VORNEL_HEADLESS_EXPORT marks the public interface of libVornelHeadless (runtime/core_export.h).
#pragma once

#include "runtime/core_export.h"

#if defined(VORNEL_STATIC)
#define VORNEL_HEADLESS_EXPORT
#elif defined(VORNEL_BUILD_HEADLESS_LIB)
#define VORNEL_HEADLESS_EXPORT VORNEL_DECL_EXPORT
#else
#define VORNEL_HEADLESS_EXPORT VORNEL_DECL_IMPORT
#endif

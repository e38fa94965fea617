// VORNEL_WIDGETS_EXPORT marks the public interface of libVornelWidgets (runtime/core_export.h).
#pragma once

#include "runtime/core_export.h"

#if defined(VORNEL_STATIC)
#define VORNEL_WIDGETS_EXPORT
#elif defined(VORNEL_BUILD_WIDGETS_LIB)
#define VORNEL_WIDGETS_EXPORT VORNEL_DECL_EXPORT
#else
#define VORNEL_WIDGETS_EXPORT VORNEL_DECL_IMPORT
#endif

// VORNEL_FORMS_EXPORT marks the public interface of libVornelForms (runtime/core_export.h).
#pragma once

#include "runtime/core_export.h"

#if defined(VORNEL_STATIC)
#define VORNEL_FORMS_EXPORT
#elif defined(VORNEL_BUILD_FORMS_LIB)
#define VORNEL_FORMS_EXPORT VORNEL_DECL_EXPORT
#else
#define VORNEL_FORMS_EXPORT VORNEL_DECL_IMPORT
#endif

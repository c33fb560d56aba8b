/*
 * Exports CXP_API symbols while CXP_BUILDING is defined; otherwise it expands to nothing.
 */
#pragma once

#if defined(CXP_BUILDING)
#define CXP_API __attribute__((visibility("default")))
#else
#define CXP_API
#endif

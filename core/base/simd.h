// SPDX-License-Identifier: MIT
#pragma once

// Which of the processor's vector instructions the core's fast paths may use. A build with
// OMBRIX_PORTABLE (the CMake option of that name) takes none: plain C++ only, the same bytes.
//  - OMBRIX_SSE2: SSE2 intrinsics where the compiler targets it (every x86-64);
//  - OMBRIX_SSE2_X86_64: the same on x86-64 alone (64-bit lanes);
//  - OMBRIX_AVX2: functions built for AVX2 and chosen when the processor has it.

#if defined(OMBRIX_PORTABLE)
#define OMBRIX_SSE2 0
#define OMBRIX_SSE2_X86_64 0
#define OMBRIX_AVX2 0
#else
#if defined(__SSE2__)
#define OMBRIX_SSE2 1
#else
#define OMBRIX_SSE2 0
#endif
#if defined(__SSE2__) && defined(__x86_64__)
#define OMBRIX_SSE2_X86_64 1
#else
#define OMBRIX_SSE2_X86_64 0
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OMBRIX_AVX2 1
#else
#define OMBRIX_AVX2 0
#endif
#endif

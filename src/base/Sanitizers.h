#pragma once
// Whether this build runs under a sanitizer whose allocator stands in for the
// system's (AddressSanitizer, ThreadSanitizer). GCC says so with
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__; clang before version 15 only
// through __has_feature, so a test of the GCC macros alone takes a clang
// sanitizer build (the fuzz targets') for a plain one.

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define VELMORA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORA_THREAD_SANITIZER 1
#endif
#endif

#if defined(VELMORA_ADDRESS_SANITIZER) || defined(VELMORA_THREAD_SANITIZER)
#define VELMORA_SANITIZED_ALLOCATOR 1
#endif

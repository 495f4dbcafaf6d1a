#ifndef ENGINE2D_PLATFORM_LINUX_CCALLOCATORTUNING_H
#define ENGINE2D_PLATFORM_LINUX_CCALLOCATORTUNING_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The software GL driver allocates and frees megabytes of working memory every frame.
// With the C library's default thresholds that memory goes back to the kernel after each
// frame and is faulted in again in the next, which costs more than drawing the frame.
// Call once at start-up, before the GL context exists, to keep freed memory for reuse and
// to have the heap's first stretch faulted in on huge pages.
void ccKeepFreedMemoryForReuse();

NS_CC_END

#endif

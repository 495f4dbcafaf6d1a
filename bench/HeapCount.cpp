/*
 * Replaces the program's global operator new and delete with malloc and free, and counts the news
 * made between startHeapCount() and stopHeapCount().
 */
#include "HeapCount.h"

#include <cstdlib>
#include <new>

namespace {

bool s_counting = false;
size_t s_allocations = 0;

void* allocate(size_t size)
{
    if (s_counting)
    {
        ++s_allocations;
    }
    // malloc(0) may return null, which would pass for a failure below; asking for one byte gives a
    // zero-size new a real address.
    void* memory = std::malloc(size ? size : 1);
    if (!memory)
    {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}

void* operator new[](size_t size)
{
    return allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    std::free(memory);
}

namespace bench {

void startHeapCount()
{
    s_allocations = 0;
    s_counting = true;
}

size_t stopHeapCount()
{
    s_counting = false;
    return s_allocations;
}

} // namespace bench

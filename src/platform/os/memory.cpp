#include "platform/os/memory.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;
// The heap grows by at least this much at a time, so that most of what it gains is still untouched when offered.
constexpr int growthStep = 64 << 20;
constexpr int largeBlock = 32 << 20;

bool systemGivesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[madvise]") != std::string::npos;
}

bool givenOnRequest()
{
    static const bool given = systemGivesOnRequest();
    return given;
}

struct HeapAdvice
{
    std::mutex lock;
    bool wanted = false;
    std::uintptr_t offeredUpTo = 0;  // the heap's end when it was last offered
};

HeapAdvice& heapAdvice()
{
    static HeapAdvice* const advice = []
    {
        auto* made = new HeapAdvice;
        made->wanted = givenOnRequest();
        if (made->wanted)
        {
            mallopt(M_TOP_PAD, growthStep);
            // Trimming would hand back what was offered, and the heap would grow again in small pages.
            mallopt(M_TRIM_THRESHOLD, 4 * growthStep);
            // Once one of these is set, the C library no longer raises the size from which a block gets a mapping of
            // its own: blocks of a few hundred kilobytes, which a large query makes and drops at every step, would
            // each be mapped and zeroed afresh. They come from the heap, as they did.
            mallopt(M_MMAP_THRESHOLD, largeBlock);
            made->offeredUpTo = reinterpret_cast<std::uintptr_t>(sbrk(0));
        }
        return made;
    }();
    return *advice;
}

}  // namespace

void os::offerLargePages()
{
    HeapAdvice& advice = heapAdvice();
    if (!advice.wanted)
        return;

    const std::lock_guard guard(advice.lock);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (end <= advice.offeredUpTo)
    {
        advice.offeredUpTo = end;  // it shrank: what it gains again must be offered again
        return;
    }
    if (end - advice.offeredUpTo < largePage)
        return;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (advice.offeredUpTo + pageSize - 1) & ~(pageSize - 1);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    advice.offeredUpTo = end;
}

void os::offerLargePages(void* block, std::size_t size)
{
    if (size < largePage || !givenOnRequest())
        return;
    // The pages that hold the block, whole: a block that has a mapping of its own keeps it in one piece, and may still
    // grow in place.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = begin & ~(pageSize - 1);
    const std::uintptr_t end = (begin + size + pageSize - 1) & ~(pageSize - 1);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

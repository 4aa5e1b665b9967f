#include "support/refused_allocation.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations still granted before one is refused; negative: no refusal pending.
std::atomic<long> gGrantsLeft{-1};
std::atomic<kiosk::testing::FreedBlockHook> gFreedHook{nullptr};

}  // namespace

namespace kiosk::testing {

void RefuseAllocationAfter(long granted) {
    gGrantsLeft = granted;
}

bool EndRefusal() {
    return gGrantsLeft.exchange(-1) < 0;
}

void SetFreedBlockHook(FreedBlockHook hook) {
    gFreedHook = hook;
}

}  // namespace kiosk::testing

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gGrantsLeft.load() >= 0 && gGrantsLeft.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    if (p != nullptr)
        if (const kiosk::testing::FreedBlockHook hook = gFreedHook.load())
            hook(p, malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

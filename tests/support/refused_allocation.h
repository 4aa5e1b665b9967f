#pragma once

// operator new and delete replaced, for tests that refuse an allocation or look at freed
// memory. Link kiosk_test_refused_allocation into an executable of its own: the replacement
// holds for everything in it.

#include <cstddef>

namespace kiosk::testing {

// The allocation after `granted` more have been granted is refused with std::bad_alloc (0: the
// next one); a negative number refuses none.
void RefuseAllocationAfter(long granted);
// Stops refusing; true when the refusal asked for has happened.
bool EndRefusal();

// Called with every block about to be freed, while set; nullptr: none.
using FreedBlockHook = void (*)(void* block, std::size_t usableSize);
void SetFreedBlockHook(FreedBlockHook hook);

}  // namespace kiosk::testing

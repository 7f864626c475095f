// Counts heap allocations made by the test program, so a test can show that a per-frame path
// allocates nothing.
#pragma once

#include <cstddef>

// False under AddressSanitizer, which keeps its own allocation functions to check every
// allocation against its release; the count then stays 0.
bool heap_counting_available();
// Allocations through operator new since the program started.
std::size_t heap_allocation_count();

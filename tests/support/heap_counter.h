// Counts heap allocations made by the test program, so a test can show that a per-frame path
// allocates nothing, and keeps the largest one, so a test can show that reading a damaged file
// never asks for more than the file could fill.
#pragma once

#include <cstddef>

// False under AddressSanitizer, which keeps its own allocation functions to check every
// allocation against its release; the count then stays 0.
bool heap_counting_available();
// Allocations through operator new since the program started.
std::size_t heap_allocation_count();
// The largest single allocation through operator new since the last reset (0 when counting is
// not available).
std::size_t heap_largest_allocation();
void reset_heap_largest_allocation();

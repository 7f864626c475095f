// Counts heap allocations made by the test program, so a test can show that a per-frame path
// allocates nothing.
#pragma once

#include <cstddef>

// Allocations through operator new since the program started.
std::size_t heap_allocation_count();

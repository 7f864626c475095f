// Counts heap allocations made by this program, so a benchmark can show that a frame makes none.
#pragma once

#include <cstdint>

// Allocations (operator new of any form) since the program started.
uint64_t heap_allocations();

// Draws from the game's one random source. The algorithms are our own, not the standard
// library's distributions (whose results differ between library versions), so a seeded source
// deals the same items and the same surprises everywhere.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

// An integer from low to high, both included, every value equally likely. Allocates nothing.
int random_int(std::mt19937_64& random, int low, int high);

// `count` distinct indices out of 0 .. population - 1, in the order drawn, every index equally
// likely at each draw. count must not exceed population.
std::vector<size_t> random_sample(std::mt19937_64& random, size_t population, size_t count);

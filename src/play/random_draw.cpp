// Uniform integers by rejection and sampling without replacement by a partial shuffle.
#include "play/random_draw.h"

#include <cstdint>
#include <numeric>
#include <stdexcept>

int random_int(RandomSource& random, int low, int high) {
  if (high < low) throw std::invalid_argument("random_int: empty range");
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  // Raw values below `threshold` would favour the small remainders; 2^64 - threshold is a
  // multiple of range, so what is left maps evenly.
  const uint64_t threshold = (0 - range) % range;
  uint64_t x = random();
  while (x < threshold) x = random();
  return static_cast<int>(low + static_cast<int64_t>(x % range));
}

std::vector<size_t> random_sample(RandomSource& random, size_t population, size_t count) {
  if (count > population) throw std::invalid_argument("random_sample: sample larger than population");
  std::vector<size_t> pool(population);
  std::iota(pool.begin(), pool.end(), size_t{0});
  std::vector<size_t> drawn;
  drawn.reserve(count);
  size_t remaining = population;
  for (size_t i = 0; i < count; ++i) {
    const size_t j = static_cast<size_t>(random_int(random, 0, static_cast<int>(remaining - 1)));
    drawn.push_back(pool[j]);
    pool[j] = pool[remaining - 1];
    --remaining;
  }
  return drawn;
}

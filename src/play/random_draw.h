// Draws from the game's one random source. The algorithms are our own, not the standard
// library's distributions (whose results differ between library versions), so a seeded source
// deals the same items and the same surprises everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// A stage's random source: the standard 64-bit Mersenne Twister, counting the values it gives, so
// that its whole state is told by two numbers: its seed and how many values it has given since.
class RandomSource {
 public:
  using result_type = std::mt19937_64::result_type;
  static constexpr result_type min() { return std::mt19937_64::min(); }
  static constexpr result_type max() { return std::mt19937_64::max(); }

  explicit RandomSource(uint64_t seed = std::mt19937_64::default_seed) { this->seed(seed); }
  void seed(uint64_t seed) {
    _engine.seed(seed);
    _seed = seed;
    _draws = 0;
  }
  result_type operator()() {
    ++_draws;
    return _engine();
  }
  uint64_t seed_value() const { return _seed; }
  uint64_t draws() const { return _draws; }

 private:
  std::mt19937_64 _engine;
  uint64_t _seed = 0;
  uint64_t _draws = 0;
};

// An integer from low to high, both included, every value equally likely. Allocates nothing.
int random_int(RandomSource& random, int low, int high);

// `count` distinct indices out of 0 .. population - 1, in the order drawn, every index equally
// likely at each draw. count must not exceed population.
std::vector<size_t> random_sample(RandomSource& random, size_t population, size_t count);

// The program's one source of random numbers for the model's options:
// Brownian motion, continuous sizes and charges, X-ray pulses.
//
// A 64-bit Mersenne twister behind two draws, uniform and normal, written
// out here rather than taken from the standard library's distributions,
// whose results differ between standard libraries: the same seed gives the
// same uniform draws on every system, and normal ones that can differ only
// in their last bits (each system's logarithm), so a seeded lesson repeats
// on another computer too. Drawing never allocates.
#ifndef APP_MODEL_RANDOM_SOURCE_H
#define APP_MODEL_RANDOM_SOURCE_H

#include <cstdint>
#include <random>

class Random_Source {
public:
  // Starts from `seed` (the same seed, the same draws).
  explicit Random_Source(std::uint64_t seed = 0) : engine_(seed) {}

  // Starts again from `seed`, as if newly made with it.
  void seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform in [0, 1), on a grid of 2^-53.
  double uniform();

  // Two independent draws of the standard normal distribution (mean 0,
  // variance 1), by Marsaglia's polar method.
  void normal_pair(double& a, double& b);

private:
  std::mt19937_64 engine_;
};

#endif

#pragma once
// What every fuzz target includes. A target is one function over one input, built two ways:
// with libFuzzer (clang, -DTAMRISK_FUZZ=ON, scripts/fuzz.sh) and with the plain seed runner
// (seed_runner.cpp) that the default test run uses to take every target over its seeds once.
//
// FUZZ_CHECK states what must hold for every input; a broken promise aborts, which both
// libFuzzer and the seed runner report as a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                              \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

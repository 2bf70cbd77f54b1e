// One libFuzzer program per parser: FUZZ_TARGET names the function of inputs.h it drives.
#include <cstdio>
#include <cstdlib>

#include "inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzz::FUZZ_TARGET(fuzz::Bytes(data, size));
  if (!fault.empty()) {
    std::fprintf(stderr, "fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}

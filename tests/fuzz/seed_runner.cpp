// Runs a fuzz target once over each seed file, without libFuzzer: the default test run uses
// it so that a target that no longer builds, or that fails on the sample data, is noticed at
// once. Arguments are files or folders (taken whole, recursively); a missing one fails.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace {
bool RunFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path p(argv[i]);
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) runs += RunFile(f) ? 1 : 0;
    } else if (fs::is_regular_file(p, ec)) {
      runs += RunFile(p) ? 1 : 0;
    } else {
      std::fprintf(stderr, "seed_runner: no seed at %s\n", argv[i]);
      return 1;
    }
  }
  // The empty input always belongs to the seeds.
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("%zu seeds run\n", runs + 1);
  return runs == 0 ? 1 : 0;
}

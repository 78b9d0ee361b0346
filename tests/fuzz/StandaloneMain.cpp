// A driver for the fuzz targets where libFuzzer is not there (g++ builds):
// runs every file of the corpus given, then mutates them at random (byte
// flips, insertions, deletions, copies, splices) for the seconds asked, from a
// fixed seed so a failure repeats. With clang, `make fuzz` links the same
// targets with libFuzzer instead.
//
//   fuzz_store [-seconds=N] [-seed=S] CORPUS_DIR_OR_FILE...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void run(const Bytes& b) { LLVMFuzzerTestOneInput(b.data(), b.size()); }

Bytes mutate(const std::vector<Bytes>& corpus, std::mt19937_64& rng) {
  auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
  Bytes b = corpus[pick(corpus.size())];
  static const char* const tokens[] = {"{", "}", "[", "]", ",", "\"", ":", "0", "-1", "1e308", "2147483648",
                                       "\"children\": [", "null", "true", "\xF0\x9F\x98", "\n"};
  const int edits = 1 + int(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 6) {
      case 0:  // flip a bit
        if (!b.empty()) b[pick(b.size())] ^= uint8_t(1u << (rng() % 8));
        break;
      case 1:  // a random byte in
        b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), uint8_t(rng()));
        break;
      case 2:  // a run out
        if (!b.empty()) {
          size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(b.size() - at, 16));
          b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(std::min(b.size(), at + n)));
        }
        break;
      case 3: {  // a token of the formats in
        const std::string t = tokens[pick(std::size(tokens))];
        b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), t.begin(), t.end());
        break;
      }
      case 4:  // a piece of itself copied elsewhere
        if (!b.empty()) {
          size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(b.size() - at, 64));
          Bytes piece(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
          b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), piece.begin(), piece.end());
        }
        break;
      default: {  // the tail of another entry
        const Bytes& o = corpus[pick(corpus.size())];
        size_t cut = pick(b.size() + 1), from = pick(o.size() + 1);
        b.resize(cut);
        b.insert(b.end(), o.begin() + std::ptrdiff_t(from), o.end());
        break;
      }
    }
  }
  if (b.size() > 1 << 16) b.resize(1 << 16);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  uint64_t seed = 1;
  std::vector<Bytes> corpus;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-seconds=", 0) == 0) {
      seconds = std::atof(a.c_str() + 9);
    } else if (a.rfind("-seed=", 0) == 0) {
      seed = std::strtoull(a.c_str() + 6, nullptr, 10);
    } else if (std::filesystem::is_directory(a)) {
      for (const auto& e : std::filesystem::directory_iterator(a))
        if (e.is_regular_file()) corpus.push_back(readAll(e.path()));
    } else if (std::filesystem::is_regular_file(a)) {
      corpus.push_back(readAll(a));
    } else {
      std::fprintf(stderr, "fuzz: no corpus \"%s\"\n", a.c_str());
      return 2;
    }
  }
  if (corpus.empty()) corpus.push_back({});
  for (const auto& b : corpus) run(b);
  std::mt19937_64 rng(seed);
  long runs = long(corpus.size());
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    run(mutate(corpus, rng));
    ++runs;
  }
  std::printf("fuzz: %ld inputs (%zu from the corpus), seed %llu, no failure\n", runs, corpus.size(),
              static_cast<unsigned long long>(seed));
  return 0;
}

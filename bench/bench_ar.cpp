// AR block compression against zlib (deflate level 6, inflate) on the same
// 64 KB blocks: generated prose, generated executable-like bytes, zero blocks
// and random blocks.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_check.h"
#include "bench/bench_clock.h"
#include "branutl/ar.h"

namespace {

using Block = std::vector<unsigned char>;
// Each block's length is cast to uint16_t for AR_COMPRESS and kept in RunAr's 16-bit sizes array,
// so it must stay below 65536.
constexpr std::size_t kBlockSize = 65531;  // the largest source that is compressed
// Prose and Executable generate until their text reaches kClassBytes + kBlockSize, that is 97 ×
// 65531 = 6,356,507 bytes, so Cut always yields at least 97 full blocks.
constexpr std::size_t kClassBytes = 96 * kBlockSize;

// Fixed seeds: the inputs, and with them the figures, are the same on every
// run and every tree. The engine's raw output is specified exactly, unlike
// the standard distributions, so the draws below are made by hand.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : engine_(seed) {}
  // Reduces the raw 32-bit output modulo n, so the result lies in [0, n). n must be nonzero.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(engine_() % n); }
  // True for percent of the 100 residues. For example, Chance(70) holds when Below(100) gives 0 to
  // 69.
  bool Chance(std::uint32_t percent) { return Below(100) < percent; }
  // A rank in [0, n) with weight 1 / (rank + 1): most draws are the top few.
  std::size_t Zipf(const std::vector<double>& cumulative) {
    // Scales a raw draw in [0, 1) to a point in [0, total weight). cumulative must be nonempty.
    const double at = static_cast<double>(engine_()) / 4294967296.0 * cumulative.back();
    // The first running sum above the point is the rank, so rank r is hit with probability
    // proportional to 1/(r+1). With n = 3 the sums are {1, 1.5, 1.833}, and at = 1.2 gives rank 1.
    const auto rank = std::upper_bound(cumulative.begin(), cumulative.end(), at) - cumulative.begin();
    // If rounding lets at reach cumulative.back(), upper_bound returns end. The clamp maps that
    // case to the last rank.
    return std::min(static_cast<std::size_t>(rank), cumulative.size() - 1);
  }

 private:
  std::mt19937 engine_;
};

// Running harmonic sums: entry r is 1 + 1/2 + … + 1/(r+1). For n = 3 this gives {1, 1.5, 1.8333},
// the form Draw::Zipf searches.
std::vector<double> ZipfWeights(std::size_t n) {
  std::vector<double> cumulative(n);
  double sum = 0;
  for (std::size_t r = 0; r < n; ++r) cumulative[r] = sum += 1.0 / static_cast<double>(r + 1);
  return cumulative;
}

// Pronounceable words, short ones more often, as a vocabulary of prose.
std::vector<std::string> Vocabulary(Draw& draw, std::size_t count) {
  static const char consonants[] = "tnshrdlcmwfgypbvkjxqz";
  static const char vowels[] = "eaoiuy";
  std::vector<std::string> words;
  for (std::size_t i = 0; i < count; ++i) {
    // Words 0 to 99 get one or two syllables and the rest one to four. Zipf draws favour low
    // indices, so the most frequent words are the short ones.
    const std::uint32_t syllables = 1 + draw.Below(i < 100 ? 2 : 4);
    std::string word;
    for (std::uint32_t k = 0; k < syllables; ++k) {
      // 70% of onsets come from the first 10 of the 21 consonants and the rest from all 21, so a
      // few letters dominate as in prose.
      word += consonants[draw.Below(draw.Chance(70) ? 10 : 21)];
      word += vowels[draw.Below(draw.Chance(80) ? 4 : 6)];
      // An optional closing consonant, taken from the first 12.
      if (draw.Chance(40)) word += consonants[draw.Below(12)];
    }
    words.push_back(word);
  }
  return words;
}

// Keeps only whole blocks and drops any tail. A 200,000-byte string gives 3 blocks (196,593 bytes)
// and loses 3,407.
std::vector<Block> Cut(const std::string& all) {
  std::vector<Block> blocks;
  for (std::size_t at = 0; at + kBlockSize <= all.size(); at += kBlockSize)
    blocks.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                        all.begin() + static_cast<std::ptrdiff_t>(at + kBlockSize));
  return blocks;
}

// Prose: sentences of words drawn from a Zipf-like vocabulary, with commas,
// capitals, sentence ends, lines wrapped at 72 columns and paragraphs.
std::vector<Block> Prose() {
  Draw draw(20240601);
  const std::vector<std::string> words = Vocabulary(draw, 8000);
  // Weights follow vocabulary order, so words[0] is drawn most often.
  const std::vector<double> weights = ZipfWeights(words.size());
  std::string all;
  std::size_t column = 0;
  while (all.size() < kClassBytes + kBlockSize) {
    const std::uint32_t sentences = 2 + draw.Below(7);
    for (std::uint32_t s = 0; s < sentences; ++s) {
      const std::uint32_t length = 4 + draw.Below(22);
      for (std::uint32_t w = 0; w < length; ++w) {
        std::string word = words[draw.Zipf(weights)];
        // Vocabulary words contain only lowercase ASCII letters, so shifting by 'A' - 'a'
        // capitalises the sentence's first word.
        if (w == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        if (w + 1 == length) {
          // Sentence ends are 85% '.', with '?' and '!' at 7.5% each.
          word += draw.Chance(85) ? "." : draw.Chance(50) ? "?" : "!";
        } else if (draw.Chance(9)) {
          word += draw.Chance(85) ? "," : ";";
        }
        // Counts the joining space. At column 68, a 5-letter word gives 68 + 1 + 5 = 74 > 72 and
        // starts a new line. A word at column 0 is placed whatever its length.
        if (column > 0 && column + 1 + word.size() > 72) {
          all += '\n';
          column = 0;
        } else if (column > 0) {
          all += ' ';
          ++column;
        }
        all += word;
        column += word.size();
      }
    }
    // A blank line ends each paragraph and resets the column, so the next word gets no leading
    // space.
    all += "\n\n";
    column = 0;
  }
  return Cut(all);
}

// Writes value low byte first. PutLittle(out, 0x1234, 2) appends 0x34 then 0x12.
void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Like an executable: code made of a Zipf-like set of opcode patterns with
// small immediates and near offsets, zero runs of padding, tables of nearby
// pointers, arrays of small integers and a table of symbol names.
std::vector<Block> Executable() {
  Draw draw(19930301);
  struct Opcode {
    std::string bytes;
    int immediate;  // 0, 1 or 4 bytes after the pattern
  };
  std::vector<Opcode> opcodes;
  for (int i = 0; i < 300; ++i) {
    Opcode op;
    // The pattern is mostly 1 or 2 random bytes, otherwise up to 4, plus the optional prefix byte.
    // Zipf reuse of these 300 patterns is what makes the code section repetitive.
    const std::uint32_t length = 1 + draw.Below(draw.Chance(60) ? 2 : 4);
    if (draw.Chance(30)) op.bytes += static_cast<char>(0x48 + draw.Below(8));  // a prefix
    for (std::uint32_t k = 0; k < length; ++k) op.bytes += static_cast<char>(draw.Below(256));
    // No immediate for 50% of patterns, 1 byte for 25% and 4 bytes for 25%.
    op.immediate = draw.Chance(50) ? 0 : draw.Chance(50) ? 1 : 4;
    opcodes.push_back(op);
  }
  const std::vector<double> opcodeWeights = ZipfWeights(opcodes.size());
  const std::vector<std::string> names = Vocabulary(draw, 2000);
  const std::vector<double> nameWeights = ZipfWeights(names.size());
  std::string all;
  while (all.size() < kClassBytes + kBlockSize) {
    // Picks the next section: 60% code, 12% zero padding, 12% pointer table, 10% small-integer
    // array and 6% symbol names.
    const std::uint32_t kind = draw.Below(100);
    if (kind < 60) {
      const std::uint32_t count = 200 + draw.Below(3000);
      for (std::uint32_t i = 0; i < count; ++i) {
        const Opcode& op = opcodes[draw.Zipf(opcodeWeights)];
        all += op.bytes;
        // 70% of 1-byte immediates are below 16.
        if (op.immediate == 1) PutLittle(all, draw.Chance(70) ? draw.Below(16) : draw.Below(256), 1);
        if (op.immediate == 4) {
          const std::uint32_t near = draw.Below(4096);
          // 0u - near wraps to the two's-complement negative offset in 32 bits. near = 16 writes
          // F0 FF FF FF.
          PutLittle(all, draw.Chance(50) ? near : 0u - near, 4);
        }
      }
    } else if (kind < 72) {
      // Runs are mostly 16 to 271 zero bytes, otherwise up to 4,111.
      all.append(16 + draw.Below(draw.Chance(80) ? 256 : 4096), '\0');
    } else if (kind < 84) {
      // The start lies at a 16-byte multiple up to 16 MB above the base, so tables in one block
      // share their high bytes.
      std::uint64_t address = 0x555555554000ull + draw.Below(1u << 20) * 16;
      const std::uint32_t count = 8 + draw.Below(400);
      for (std::uint32_t i = 0; i < count; ++i) {
        PutLittle(all, address, 8);
        // Pointers only ascend in steps of 8 to 32 bytes for 70% of entries, and up to 512
        // otherwise, so neighbouring entries differ in few low bytes.
        address += 8 * (1 + draw.Below(draw.Chance(70) ? 4 : 64));
      }
    } else if (kind < 94) {
      const std::uint32_t count = 16 + draw.Below(600);
      for (std::uint32_t i = 0; i < count; ++i) PutLittle(all, draw.Chance(60) ? draw.Below(16) : draw.Below(1000), 4);
    } else {
      const std::uint32_t count = 20 + draw.Below(300);
      for (std::uint32_t i = 0; i < count; ++i) {
        // Each symbol is "_Z", one or two vocabulary names and a terminating NUL.
        all += "_Z";
        all += names[draw.Zipf(nameWeights)];
        if (draw.Chance(50)) all += names[draw.Zipf(nameWeights)];
        all += '\0';
      }
    }
  }
  return Cut(all);
}

double Seconds(const std::function<void()>& run) { return bench::BestOf(bench::kRuns, run); }

// Expansion is timed, and its speed taken, on the blocks that were expanded.
struct Result {
  // expandedBytes stays 0 when no block of a class was expanded, and main then prints "stored"
  // instead of a speed.
  double inBytes = 0, outBytes = 0, compressSeconds = 0, expandedBytes = 0, expandSeconds = 0;
};

Result RunAr(int type, const std::vector<Block>& blocks) {
  Result r;
  // Each block has its own 65535-byte output buffer, so the expansion pass can read every packed
  // block left by the last timed run.
  std::vector<Block> packed(blocks.size(), Block(65535));
  std::vector<std::uint16_t> sizes(blocks.size());
  Block work(65535), out(65535), dictionary(8192);
  r.compressSeconds = Seconds(
      [&] {
        for (std::size_t i = 0; i < blocks.size(); ++i)
          sizes[i] = AR_COMPRESS(static_cast<uint8_t>(type), blocks[i].data(),
                                 static_cast<uint16_t>(blocks[i].size()), packed[i].data(), 65535,
                                 work.data(), 65535);
      });
  // Totals and round-trip checks run outside the timed loops, on the sizes from the last
  // compression run.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    r.inBytes += blocks[i].size();
    r.outBytes += sizes[i];
    // A result not shorter than the block counts as stored: it is neither decompressed nor counted
    // in expandedBytes.
    if (sizes[i] < blocks[i].size()) {
      const auto got = AR_DECOMPRESS(packed[i].data(), sizes[i], out.data(), 65535,
                                     dictionary.data(), 8192);
      // A mismatch ends the benchmark before any figure is printed, naming the type and block.
      bench::Require(got == blocks[i].size() && std::memcmp(out.data(), blocks[i].data(), got) == 0,
                     "round trip failed: type " + std::to_string(type) + " block " + std::to_string(i));
      r.expandedBytes += blocks[i].size();
    }
  }
  // Uses the same size filter as the check above, so the bytes timed are exactly those added to
  // expandedBytes.
  r.expandSeconds = Seconds(
      [&] {
        for (std::size_t i = 0; i < blocks.size(); ++i)
          if (sizes[i] < blocks[i].size())
            AR_DECOMPRESS(packed[i].data(), sizes[i], out.data(), 65535, dictionary.data(), 8192);
      });
  return r;
}

Result RunZlib(const std::vector<Block>& blocks, int windowBits = 15) {
  Result r;
  z_stream def{}, inf{};
  // inflateInit uses the default 15-bit window, which also inflates streams deflated with the
  // 13-bit window.
  bench::Require(deflateInit2(&def, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK && inflateInit(&inf) == Z_OK,
                 "zlib did not start");
  // A small window stores incompressible data in more blocks than compressBound allows for.
  std::vector<Block> packed(blocks.size(), Block(deflateBound(&def, kBlockSize)));
  std::vector<uLong> sizes(blocks.size());
  Block out(65535);
  bool deflated = true, inflated = true;
  r.compressSeconds = Seconds(
      [&] {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          // The reset makes each block an independent stream, so total_out afterwards is that
          // block's compressed size alone.
          deflateReset(&def);
          def.next_in = const_cast<Bytef*>(blocks[i].data());
          def.avail_in = static_cast<uInt>(blocks[i].size());
          def.next_out = packed[i].data();
          def.avail_out = static_cast<uInt>(packed[i].size());
          // Folds each block's outcome into one flag. Any block that fails to finish turns it
          // false for the check after both streams are ended.
          deflated = deflate(&def, Z_FINISH) == Z_STREAM_END && deflated;
          sizes[i] = def.total_out;
        }
      });
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    r.inBytes += blocks[i].size();
    r.outBytes += sizes[i];
  }
  // zlib inflates every block, unlike AR, so its expanded bytes equal its input bytes.
  r.expandedBytes = r.inBytes;
  r.expandSeconds = Seconds(
      [&] {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          inflateReset(&inf);
          inf.next_in = packed[i].data();
          inf.avail_in = static_cast<uInt>(sizes[i]);
          inf.next_out = out.data();
          inf.avail_out = static_cast<uInt>(out.size());
          // Inflation is checked only by status and length. The bytes themselves are not compared.
          inflated = inflate(&inf, Z_FINISH) == Z_STREAM_END && inf.total_out == blocks[i].size() && inflated;
        }
      });
  deflateEnd(&def);
  inflateEnd(&inf);
  bench::Require(deflated && inflated, "zlib's round trip failed");
  return r;
}

}  // namespace

int main() {
  struct Class {
    const char* name;
    std::vector<Block> blocks;
  } classes[] = {
      {"text", Prose()},
      {"binary", Executable()},
      {"zero", std::vector<Block>(8, Block(kBlockSize, 0))},
      {"random", {}},
  };
  // The random class uses its own engine with seed 1 and keeps the low 8 bits of each output.
  std::mt19937 gen(1);
  for (int i = 0; i < 8; ++i) {
    Block b(kBlockSize);
    for (auto& x : b) x = static_cast<unsigned char>(gen());
    classes[3].blocks.push_back(b);
  }

  bench::PrintClock();
  std::printf("%-7s %-8s %7s %9s %9s %10s %10s\n", "class", "coder", "blocks", "in KB", "out KB",
              "comp MB/s", "exp MB/s");
  std::vector<std::string> ratios;
  Result totals[3], zlibTotal;
  for (const Class& c : classes) {
    if (c.blocks.empty()) continue;
    // Only this 15-bit result feeds the totals and the RATIO lines. The 13-bit run is printed
    // only.
    const Result z = RunZlib(c.blocks);
    auto row = [&](const char* coder, const Result& r) {
      std::printf("%-7s %-8s %7zu %9.0f %9.0f %10.1f", c.name, coder, c.blocks.size(),
                  r.inBytes / 1024, r.outBytes / 1024, r.inBytes / r.compressSeconds / 1e6);
      if (r.expandedBytes == 0)
        std::printf(" %10s\n", "stored");
      else
        std::printf(" %10.1f\n", r.expandedBytes / r.expandSeconds / 1e6);
    };
    row("deflate6", z);
    // The same level with AR type 7's window, to tell the window from the coder.
    row("defl6-8K", RunZlib(c.blocks, 13));
    zlibTotal.compressSeconds += z.compressSeconds;
    // Random blocks count toward compression time and bytes on both sides but are kept out of the
    // expansion totals.
    const bool expandable = std::string(c.name) != "random";
    if (expandable) {
      zlibTotal.expandedBytes += z.expandedBytes;
      zlibTotal.expandSeconds += z.expandSeconds;
    }
    zlibTotal.inBytes += z.inBytes;
    for (int type = 6; type <= 8; ++type) {
      const Result r = RunAr(type, c.blocks);
      const std::string coder = "ar" + std::to_string(type);
      row(coder.c_str(), r);
      // Types 6 to 8 map to totals[0] to totals[2].
      Result& t = totals[type - 6];
      t.compressSeconds += r.compressSeconds;
      if (expandable) {
        t.expandedBytes += r.expandedBytes;
        t.expandSeconds += r.expandSeconds;
      }
      t.inBytes += r.inBytes;
      // The size ratio is AR output over zlib output for the same blocks, so below 1 means AR is
      // smaller.
      if (std::string(c.name) == "text" || std::string(c.name) == "binary")
        ratios.push_back("RATIO " + coder + "_" + c.name + "_size " +
                         std::to_string(r.outBytes / z.outBytes));
    }
  }
  // Random blocks are stored, not expanded, by AR: the expansion speeds leave
  // them out on both sides, and each side's speed counts the bytes it expanded.
  for (int type = 6; type <= 8; ++type) {
    const Result& t = totals[type - 6];
    const std::string coder = "ar" + std::to_string(type);
    // The same bytes are compressed on both sides, so zlib seconds over AR seconds is the speed
    // ratio. 2.0 s against 1.0 s prints 2.000000.
    ratios.push_back("RATIO " + coder + "_compress_speed " +
                     std::to_string(zlibTotal.compressSeconds / t.compressSeconds));
    // Each side's MB/s uses its own expanded bytes, because AR skips stored blocks while zlib
    // inflates all of them.
    ratios.push_back("RATIO " + coder + "_expand_speed " +
                     std::to_string((t.expandedBytes / t.expandSeconds) /
                                    (zlibTotal.expandedBytes / zlibTotal.expandSeconds)));
  }
  // RATIO lines follow the whole table and are printed only if every round trip passed.
  for (const auto& line : ratios) std::printf("%s\n", line.c_str());
  return 0;
}

/*
 * Encodes an 8-bit RGBA picture as a PNG file with no outside library. WritePng filters each row
 * with whichever of PNG's five predictors FilteredRow scores best. DeflateZlib then compresses all
 * filtered rows into one zlib stream: a single fixed-code deflate block with greedy LZ77 matches,
 * written through one BitWriter by Symbol and Match. Chunk frames the header, that stream and the
 * end marker, each closed by a CRC-32. The whole file is built in memory and written once at the
 * end.
 */
#include "png_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <fstream>

namespace {

// The standard CRC-32 with the reflected polynomial, one bit at a time. `0u - (crc & 1u)` is all
// ones only when the low bit is set, so the polynomial is XORed in just then. Summing starts at
// `from`, so a chunk's length field is left out.
uint32_t Crc32(const std::vector<unsigned char>& bytes, size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG and zlib both store their integers.
void PutBig32(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Length, type, data, then the CRC of type and data.
void Chunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data) {
  PutBig32(file, static_cast<uint32_t>(data.size()));
  // The CRC covers only the type and data, so its start is taken after the length has been
  // appended; `type` must have four characters.
  const size_t start = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  PutBig32(file, Crc32(file, start));
}

// Deflate's bit stream: values least significant bit first, Huffman codes most significant first.
class BitWriter {
 public:
  // Bytes go straight into `out`, which must outlive the writer; a partial byte waits in
  // `pending_` until Flush.
  explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}
  // `value` must fit in `count` bits, or its extra bits would spill into the next field. `used_`
  // stays below 8 between calls, so counts up to 24 cannot overflow the 32-bit `pending_`.
  void Bits(uint32_t value, int count) {
    pending_ |= value << used_;
    used_ += count;
    for (; used_ >= 8; used_ -= 8, pending_ >>= 8) out_.push_back(static_cast<unsigned char>(pending_));
  }
  // Huffman codes are sent most significant bit first, so the code is reversed before Bits packs
  // it low bit first; code 0b110 of length 3 goes out as 0b011.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed = (reversed << 1) | ((code >> i) & 1u);
    Bits(reversed, length);
  }
  // Pads the last partial byte with zero bits, which byte-aligns the stream for the Adler-32 that
  // follows.
  void Flush() {
    if (used_ > 0) out_.push_back(static_cast<unsigned char>(pending_));
    pending_ = 0;
    used_ = 0;
  }

 private:
  std::vector<unsigned char>& out_;
  uint32_t pending_ = 0;
  int used_ = 0;
};

// Deflate's fixed Huffman codes: literals and lengths, then lengths and distances by their bases.
void Symbol(BitWriter& bits, int symbol) {
  // Literal 'A' (65) is below 144, so it is sent as the 8-bit code 0x30 + 65 = 0x71; symbol 256,
  // the end of block, is the 7-bit code 0.
  if (symbol < 144) bits.Code(0x30 + symbol, 8);
  else if (symbol < 256) bits.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280) bits.Code(symbol - 256, 7);
  else bits.Code(0xC0 + symbol - 280, 8);
}

// Entry i serves length symbol 257 + i; the lengths in [base, base + 2^extra) share it.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                   33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Searches down for the largest base not above the value. Length 20 stops at base 19 (index 12),
// giving symbol 269 and 2 extra bits of 1. Distance 100 stops at base 97, giving distance code 13
// and 5 extra bits of 3. Lengths must lie in 3..258 and distances in 1..32768. Distance codes are
// fixed 5-bit Huffman codes, so they go through Code.
void Match(BitWriter& bits, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  Symbol(bits, 257 + l);
  bits.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  bits.Code(static_cast<uint32_t>(d), 5);
  bits.Bits(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// A zlib stream of one deflate block with the fixed codes: each place takes the longest earlier
// repeat found along a short chain of places with the same next three bytes (greedy LZ77), and
// the Adler-32 checksum. Smaller by far than stored blocks, as the site's app icons must be.
std::vector<unsigned char> DeflateZlib(const std::vector<unsigned char>& raw) {
  constexpr size_t kWindow = 32768;
  constexpr int kMinMatch = 3, kMaxMatch = 258, kChain = 64, kHashBits = 15;
  // The zlib header for deflate with a 32 KiB window; read as a big-endian number it is divisible
  // by 31, as zlib requires.
  std::vector<unsigned char> out = {0x78, 0x01};
  BitWriter bits(out);
  // Bits go least significant first, so these three bits read as BFINAL = 1 and then BTYPE = 01.
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed codes
  const size_t n = raw.size();
  // `head` holds the latest position for each 15-bit hash of three bytes, and `previous` links
  // each position to the earlier one with the same hash; -1 ends a chain.
  std::vector<long> head(size_t(1) << kHashBits, -1), previous(n, -1);
  const auto insert = [&](size_t at) {
    // Positions with fewer than three bytes left have no hash and are never chained.
    if (at + 2 >= n) return;
    const size_t hash = ((raw[at] << 10) ^ (raw[at + 1] << 5) ^ raw[at + 2]) & ((1u << kHashBits) - 1);
    previous[at] = head[hash];
    head[hash] = static_cast<long>(at);
  };
  size_t at = 0;
  while (at < n) {
    int best = 0, distance = 0;
    if (at + 2 < n) {
      const size_t hash = ((raw[at] << 10) ^ (raw[at + 1] << 5) ^ raw[at + 2]) & ((1u << kHashBits) - 1);
      // A match may run no further than 258 bytes or the end of the input. It may overlap the
      // current position, as deflate allows.
      const int longest = static_cast<int>(std::min<size_t>(kMaxMatch, n - at));
      int chain = kChain;
      // The current position is not yet inserted, so every candidate lies before it. At most 64
      // candidates are tried, and only within the 32 KiB window. Chains run newest first, so a
      // strictly longer match is needed to replace the best, and ties keep the nearer distance.
      for (long from = head[hash]; from >= 0 && at - from <= kWindow && chain-- > 0;
           from = previous[from]) {
        int length = 0;
        while (length < longest && raw[from + length] == raw[at + length]) ++length;
        if (length > best) {
          best = length;
          distance = static_cast<int>(at - from);
          if (length == longest) break;
        }
      }
    }
    // Matches shorter than three bytes cannot be coded, so a literal is sent instead.
    if (best >= kMinMatch) {
      Match(bits, best, distance);
      // Every byte a match covers is chained, so later searches can find repeats that start inside
      // it.
      for (int i = 0; i < best; ++i) insert(at + i);
      at += best;
    } else {
      Symbol(bits, raw[at]);
      insert(at);
      ++at;
    }
  }
  Symbol(bits, 256);  // the block's end
  bits.Flush();
  // Adler-32 over the uncompressed input, stored big-endian after the byte-aligned block. Empty
  // input gives a = 1 and b = 0, so the stream is just the header, the end-of-block code and that
  // checksum.
  uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(out, (b << 16) | a);
  return out;
}

// PNG's predictor picks the neighbour nearest to a + b - c, with ties going to a, then b, then c.
// For a = 10, b = 20, c = 15, p is 15, so c is chosen.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The row filtered each of PNG's five ways, the one of the smallest sum of signed bytes kept
// (the usual choice): the filtered rows repeat far more than the pixels do.
void FilteredRow(const unsigned char* row, const unsigned char* above, size_t stride,
                 std::vector<unsigned char>& rows) {
  // Writes stride + 1 bytes: the filter type, then the filtered row.
  std::vector<unsigned char> best;
  long bestSum = -1;
  std::vector<unsigned char> filtered(stride + 1);
  for (int filter = 0; filter < 5; ++filter) {
    filtered[0] = static_cast<unsigned char>(filter);
    long sum = 0;
    for (size_t i = 0; i < stride; ++i) {
      // a is the byte one pixel (four bytes) to the left, b the byte above, and c the byte
      // above-left; neighbours outside the picture count as 0, as PNG specifies.
      const int a = i >= 4 ? row[i - 4] : 0, b = above ? above[i] : 0;
      const int c = i >= 4 && above ? above[i - 4] : 0;
      const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c) : 0;
      filtered[i + 1] = static_cast<unsigned char>(row[i] - predicted);
      // The score treats each byte as signed, so 255 counts as 1, because it stands for -1.
      sum += std::abs(static_cast<signed char>(filtered[i + 1]));
    }
    // Only a strictly smaller sum replaces the best, so ties keep the lower filter number.
    if (bestSum < 0 || sum < bestSum) {
      bestSum = sum;
      best = filtered;
    }
  }
  rows.insert(rows.end(), best.begin(), best.end());
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
  Chunk(file, "IHDR", header);
  std::vector<unsigned char> rows;
  // `rgba` must hold width × height × 4 bytes, row after row, with no padding.
  const size_t stride = size_t(width) * 4;
  for (int y = 0; y < height; ++y) {
    FilteredRow(&rgba[y * stride], y > 0 ? &rgba[(y - 1) * stride] : nullptr, stride, rows);
  }
  // All rows go into one IDAT chunk, followed by an IEND chunk with no data.
  Chunk(file, "IDAT", DeflateZlib(rows));
  Chunk(file, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Reports the stream state after the write. A failure to open the file leaves it false.
  return static_cast<bool>(out);
}

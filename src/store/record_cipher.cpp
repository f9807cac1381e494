/*
 * Builds an RC4 generator from the key and runs it once to store the first kKeystreamStart
 * keystream bytes, along with the generator's state after them. Each record starts at keystream
 * position 0. Its bytes up to that length are XORed with the stored bytes, and only the part
 * beyond that length runs on from a copy of the saved state. Combining therefore leaves the object
 * unchanged.
 */
#include "store/record_cipher.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace baltu::store {

RecordCipher::RecordCipher(std::string_view key) {
  std::size_t length = 0;
  while (length < key.size() && key[length] != '\0') ++length;
  for (int i = 0; i < 256; ++i) afterStart_.s[i] = static_cast<std::uint8_t>(i);
  if (length != 0) {
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
      // The key schedule: j adds s[i] and the key bytes, taken in turn and cycled through the key,
      // and then s[i] and s[j] are swapped.
      j = static_cast<std::uint8_t>(j + afterStart_.s[i] + static_cast<std::uint8_t>(key[i % length]));
      std::swap(afterStart_.s[i], afterStart_.s[j]);
    }
  }
  // Enciphering zero bytes yields the keystream itself, since x^0 = x. The same run leaves
  // afterStart_ at position kKeystreamStart.
  keystream_.fill(0);
  char* const keystream = reinterpret_cast<char*>(keystream_.data());
  continueStream(afterStart_, keystream, keystream, keystream_.size());
}

void RecordCipher::continueStream(Generator& generator, const char* in, char* out, std::size_t size) {
  std::array<std::uint8_t, 256>& s = generator.s;
  std::uint8_t i = generator.i;
  std::uint8_t j = generator.j;
  // Keeping i and j in the generator lets a later call continue the same stream.
  for (std::size_t n = 0; n < size; ++n) {
    i = static_cast<std::uint8_t>(i + 1);
    j = static_cast<std::uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    out[n] = static_cast<char>(static_cast<std::uint8_t>(in[n]) ^ s[static_cast<std::uint8_t>(s[i] + s[j])]);
  }
  generator.i = i;
  generator.j = j;
}

void RecordCipher::combine(const char* in, char* out, std::size_t size) const {
  const std::size_t start = std::min(size, kKeystreamStart);
  const std::uint8_t* key = keystream_.data();
  std::size_t n = 0;
  // XORs 8 bytes at a time through memcpy, which allows unaligned data, then handles the rest byte
  // by byte. For example, 13 bytes are done as one word and 5 single bytes.
  for (; n + 8 <= start; n += 8) {
    std::uint64_t word;
    std::uint64_t stream;
    std::memcpy(&word, in + n, 8);
    std::memcpy(&stream, key + n, 8);
    word ^= stream;
    std::memcpy(out + n, &word, 8);
  }
  for (; n < start; ++n) out[n] = static_cast<char>(static_cast<std::uint8_t>(in[n]) ^ key[n]);
  if (size > kKeystreamStart) {
    // The saved state is copied, so every record continues from keystream position 4096 and the
    // shared state is not changed. For example, a 4100-byte record takes 4096 bytes from the table
    // and 4 from the copy.
    Generator generator = afterStart_;
    continueStream(generator, in + kKeystreamStart, out + kKeystreamStart, size - kKeystreamStart);
  }
}

void RecordCipher::apply(char* data, std::size_t size) const { combine(data, data, size); }

std::string RecordCipher::apply(std::string_view text) const {
  std::string out;
  apply(text, out);
  return out;
}

void RecordCipher::apply(std::string_view text, std::string& out) const {
  // resize keeps the string's capacity, so a reused out string is not reallocated for records of
  // similar length.
  out.resize(text.size());
  combine(text.data(), out.data(), text.size());
}

std::string recordKey() {
  std::string key = "Ou8uCi3E5P3yinYFteXkWeNrqu8oOF8k";
  key += static_cast<char>('0' + 7);
  return key;
}

const RecordCipher& dataFileCipher() {
  // The cipher is built on the first call only; later calls return the same object.
  static const RecordCipher cipher(recordKey());
  return cipher;
}

std::string decipherRecord(std::string_view text) { return dataFileCipher().apply(text); }

}  // namespace baltu::store

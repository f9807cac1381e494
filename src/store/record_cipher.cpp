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
      j = static_cast<std::uint8_t>(j + afterStart_.s[i] + static_cast<std::uint8_t>(key[i % length]));
      std::swap(afterStart_.s[i], afterStart_.s[j]);
    }
  }
  keystream_.fill(0);
  continueStream(afterStart_, reinterpret_cast<char*>(keystream_.data()), keystream_.size());
}

void RecordCipher::continueStream(Generator& generator, char* data, std::size_t size) {
  std::array<std::uint8_t, 256>& s = generator.s;
  std::uint8_t i = generator.i;
  std::uint8_t j = generator.j;
  for (std::size_t n = 0; n < size; ++n) {
    i = static_cast<std::uint8_t>(i + 1);
    j = static_cast<std::uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    data[n] = static_cast<char>(static_cast<std::uint8_t>(data[n]) ^ s[static_cast<std::uint8_t>(s[i] + s[j])]);
  }
  generator.i = i;
  generator.j = j;
}

void RecordCipher::apply(char* data, std::size_t size) const {
  const std::size_t start = std::min(size, kKeystreamStart);
  const std::uint8_t* key = keystream_.data();
  std::size_t n = 0;
  for (; n + 8 <= start; n += 8) {
    std::uint64_t word;
    std::uint64_t stream;
    std::memcpy(&word, data + n, 8);
    std::memcpy(&stream, key + n, 8);
    word ^= stream;
    std::memcpy(data + n, &word, 8);
  }
  for (; n < start; ++n) data[n] = static_cast<char>(static_cast<std::uint8_t>(data[n]) ^ key[n]);
  if (size > kKeystreamStart) {
    Generator generator = afterStart_;
    continueStream(generator, data + kKeystreamStart, size - kKeystreamStart);
  }
}

std::string RecordCipher::apply(std::string_view text) const {
  std::string out(text);
  apply(out.data(), out.size());
  return out;
}

std::string recordKey() {
  std::string key = "Ou8uCi3E5P3yinYFteXkWeNrqu8oOF8k";
  key += static_cast<char>('0' + 7);
  return key;
}

const RecordCipher& dataFileCipher() {
  static const RecordCipher cipher(recordKey());
  return cipher;
}

std::string decipherRecord(std::string_view text) { return dataFileCipher().apply(text); }

}  // namespace baltu::store

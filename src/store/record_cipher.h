// RC4 deciphering of data-file records. Every record is enciphered on its own from
// the start of the keystream, so the start of the keystream is made once and each
// record is only combined with it; a record longer than that start goes on from the
// generator's state where the start ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace baltu::store {

class RecordCipher {
 public:
  // Uses the key bytes up to the first zero byte.
  explicit RecordCipher(std::string_view key);

  // Enciphering and deciphering are the same operation.
  void apply(char* data, std::size_t size) const;
  std::string apply(std::string_view text) const;
  // The result in out, whose room is kept from one record to the next.
  void apply(std::string_view text, std::string& out) const;

  // Bytes of keystream made once; longer records are rare.
  static constexpr std::size_t kKeystreamStart = 4096;

 private:
  struct Generator {
    std::array<std::uint8_t, 256> s{};
    std::uint8_t i = 0;
    std::uint8_t j = 0;
  };
  // out = in combined with the keystream (in and out may be the same bytes).
  void combine(const char* in, char* out, std::size_t size) const;
  // out = in combined with the next size bytes of the generator's keystream.
  static void continueStream(Generator& generator, const char* in, char* out, std::size_t size);

  Generator afterStart_;  // the generator once kKeystreamStart bytes are out
  std::array<std::uint8_t, kKeystreamStart> keystream_{};
};

// The data files' key: the stored piece followed by the suffix made at run time.
std::string recordKey();

// The cipher with the data files' key (built once).
const RecordCipher& dataFileCipher();

// Deciphered text of one record, of the same length.
std::string decipherRecord(std::string_view text);

}  // namespace baltu::store

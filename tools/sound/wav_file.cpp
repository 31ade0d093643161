#include "wav_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The file is little-endian whatever the machine, so every number is laid out byte by byte.
class Bytes {
 public:
  void text(const char* four) { out_.insert(out_.end(), four, four + 4); }
  void u16(std::uint16_t v) { little_endian(v, 2); }
  void u32(std::uint32_t v) { little_endian(v, 4); }
  const std::vector<unsigned char>& data() const { return out_; }

 private:
  void little_endian(std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) {
      out_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
  }
  std::vector<unsigned char> out_;
};

}  // namespace

bool write_wav(const std::string& path, const Pcm& samples) {
  const std::uint32_t data_size = static_cast<std::uint32_t>(2 * samples.size());
  Bytes b;
  b.text("RIFF");
  b.u32(36 + data_size);  // everything after this field: "WAVE", the fmt chunk, the data chunk
  b.text("WAVE");
  b.text("fmt ");
  b.u32(16);
  b.u16(1);  // PCM
  b.u16(1);  // mono
  b.u32(sample_rate);
  b.u32(2 * sample_rate);  // bytes a second
  b.u16(2);                // bytes a frame
  b.u16(16);               // bits a sample
  b.text("data");
  b.u32(data_size);
  for (std::int16_t s : samples) {
    b.u16(static_cast<std::uint16_t>(s));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(b.data().data(), 1, b.data().size(), file) == b.data().size();
  return std::fclose(file) == 0 && written;
}

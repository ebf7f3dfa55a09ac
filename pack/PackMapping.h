#pragma once
// Named, read-only images of pack files, shareable by name within the process: the second reader
// that opens a pack under the same name uses the first one's image. An image lives as long as
// anyone holds it. Nothing is shared with other processes.
//
// The pack's bytes are read into memory when the image is made, not mapped from the file: a file
// cut short or rewritten while a reader holds it then changes nothing the reader sees, where a
// mapped view would stop the process (SIGBUS) at the first read past the file's new end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pack {

class Mapping {
 public:
  ~Mapping() = default;
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  const std::uint8_t* Data() const { return data_.get(); }
  std::size_t Size() const { return size_; }

  // Reads the first size bytes of the open file fd and, when name is not empty, registers the
  // image under name. Null when the file cannot be read whole or memory runs out.
  static std::shared_ptr<const Mapping> Create(int fd, std::size_t size, const std::string& name);
  // The image registered under name while someone holds it, or null.
  static std::shared_ptr<const Mapping> Find(const std::string& name);

 private:
  Mapping(std::unique_ptr<std::uint8_t[]> data, std::size_t size) : data_(std::move(data)), size_(size) {}
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_;
};

}  // namespace pack

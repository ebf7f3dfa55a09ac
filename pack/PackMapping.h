#pragma once
// Read-only memory mappings of pack files, shareable by name within the process: the second reader
// that opens a pack under the same name uses the first one's mapping. A mapping lives as long as
// anyone holds it. Nothing is shared with other processes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pack {

class Mapping {
 public:
  ~Mapping();
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }

  // Maps the whole open file fd (size bytes) and, when name is not empty, registers it under name.
  // Null when the file cannot be mapped.
  static std::shared_ptr<const Mapping> Create(int fd, std::size_t size, const std::string& name);
  // The mapping registered under name while someone holds it, or null.
  static std::shared_ptr<const Mapping> Find(const std::string& name);

 private:
  Mapping(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace pack

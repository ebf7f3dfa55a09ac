#pragma once
// Read-only memory mappings of pack files, shareable by name within the process: the second reader
// that opens a pack under the same name uses the first one's mapping. A mapping lives as long as
// anyone holds it. Nothing is shared with other processes.
//
// A mapped page past the end of its file cannot be read: the process would be stopped (SIGBUS).
// The file may be cut short while it is mapped, so every read through a mapping stays within
// Readable(), the part of the mapping that the file still holds, taken just before the read.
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
  // The size the file had when it was mapped.
  std::size_t Size() const { return size_; }
  // How many bytes from the start can be read now: the mapped size, or the file's present size
  // when it has been cut shorter (0 when that cannot be told).
  std::size_t Readable() const;

  // Maps the whole open file fd (size bytes) and, when name is not empty, registers it under name.
  // The mapping keeps a descriptor of its own to the file. Null when the file cannot be mapped.
  static std::shared_ptr<const Mapping> Create(int fd, std::size_t size, const std::string& name);
  // The mapping registered under name while someone holds it, or null.
  static std::shared_ptr<const Mapping> Find(const std::string& name);

 private:
  Mapping(const std::uint8_t* data, std::size_t size, int fd) : data_(data), size_(size), fd_(fd) {}
  const std::uint8_t* data_;
  std::size_t size_;
  int fd_;
};

}  // namespace pack

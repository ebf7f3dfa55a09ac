#include "tools/packwriter/PackWriter.h"

#include <fstream>
#include <iterator>

#include "platform/base/CodePage.h"

namespace packwriter {
namespace {

void AddInt(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The name's units as the pack stores them, and how many there are.
std::string Units(const std::u8string& text, bool wide, std::int32_t& count) {
  const std::string utf8(text.begin(), text.end());
  std::string out;
  if (wide) {
    const std::wstring w = platform::Utf8ToWide(utf8);
    count = 0;
    for (wchar_t c : w) {
      auto put = [&](std::uint32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
        ++count;
      };
      const auto cp = static_cast<std::uint32_t>(c);
      if (cp > 0xFFFF) {
        put(0xD800 + ((cp - 0x10000) >> 10));
        put(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        put(cp);
      }
    }
  } else {
    out = platform::Utf8ToGbk(utf8);
    count = static_cast<std::int32_t>(out.size());
  }
  return out;
}

}  // namespace

std::string BuildPack(const std::vector<Folder>& folders, bool wide, Layout* layout) {
  Layout local;
  Layout& l = layout ? *layout : local;
  std::string out;
  for (const Folder& f : folders) {
    l.blockOffsets.push_back(out.size());
    for (const Entry& e : f.entries) {
      l.entryOffsets.push_back(out.size());
      std::int32_t count = 0;
      const std::string units = Units(e.name, wide, count);
      AddInt(out, count);
      out += units;
      AddInt(out, static_cast<std::int32_t>(e.data.size()));
      out += e.data;
    }
    AddInt(out, 999999);
  }
  const std::size_t unit = wide ? 2 : 1;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    l.recordOffsets.push_back(out.size());
    const std::int64_t offset = static_cast<std::int64_t>(l.blockOffsets[i]);
    AddInt(out, static_cast<std::int32_t>(offset / 2000000000));
    AddInt(out, 0);
    AddInt(out, static_cast<std::int32_t>(offset % 2000000000));
    std::int32_t count = 0;
    std::string name = Units(folders[i].name, wide, count);
    name.resize(100 * unit, '\0');  // the name ends in a NUL within the field
    out += name;
  }
  AddInt(out, static_cast<std::int32_t>(folders.size()));
  return out;
}

void PutInt(std::string& pack, std::size_t offset, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) pack[offset + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace packwriter

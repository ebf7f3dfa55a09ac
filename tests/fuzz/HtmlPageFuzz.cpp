// Fuzz target for the HTML host's page model: any text parses to a page; the page written back
// and parsed again writes the same text; any fragment can replace an element's content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/html/HtmlDom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find('\x01');
  platform::html::HtmlDom dom;
  dom.Parse(text.substr(0, cut));
  const std::string written = dom.Serialize();
  platform::html::HtmlDom again;
  again.Parse(written);
  if (again.Serialize() != written) std::abort();
  if (cut != std::string::npos) {
    platform::html::HtmlDom::SetInnerHtml(*dom.Root(), text.substr(cut + 1));
    dom.Serialize();
  }
  return 0;
}

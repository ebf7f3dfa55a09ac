// Fuzz target for the HTML host's page model: any text parses to a page, and any fragment can
// replace an element's content. The page written back, read again and written again is read
// again as written: the HTML tree builder moves misnested content (table content before its
// table, blocks out of a paragraph), so a tree it built from broken markup need not write to
// the text of that same tree, but the written page of a written page is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/html/HtmlDom.h"

namespace {

std::string Rewrite(const std::string& text) {
  platform::html::HtmlDom dom;
  dom.Parse(text);
  return dom.Serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find('\x01');
  platform::html::HtmlDom dom;
  dom.Parse(text.substr(0, cut));
  const std::string written = Rewrite(dom.Serialize());
  if (Rewrite(written) != written) std::abort();
  if (cut != std::string::npos) {
    platform::html::HtmlDom::SetInnerHtml(*dom.Root(), text.substr(cut + 1));
    dom.Serialize();
  }
  return 0;
}

#pragma once
// The templates of the idea board (155) and of its page view (156), and the page itself (157).

namespace ui {
void RegisterRewardTemplates();
}  // namespace ui

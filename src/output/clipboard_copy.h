#pragma once

#include <string>

namespace kelvarin::output {

// Replaces the clipboard's text (not the selection) with `text`, in the
// system's character set.
void PutOnClipboard(const std::string& text);

}  // namespace kelvarin::output

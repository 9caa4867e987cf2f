#pragma once

#include <windows.h>

#include <string>

namespace kelvarin::win32 {

// Replaces the clipboard's text with `text` (system character set, CR LF
// lines) as CF_UNICODETEXT and as CF_TEXT. Empty on success, else why not.
std::string PutOnClipboard(HWND owner, const std::string& text);

}  // namespace kelvarin::win32

/*
 * Converts both ways through UTF-16; a character the code page lacks is stored as '?'.
 */
#include "platform/stored_names.h"
#include "platform/windows_text.h"

namespace kelvarin {

std::string StoredNameOf(std::string_view text) { return AnsiOf(Widen(text)); }
std::string ShownNameOf(std::string_view stored) { return Utf8OfAnsi(stored); }

}  // namespace kelvarin

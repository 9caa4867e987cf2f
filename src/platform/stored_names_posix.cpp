/*
 * Copies the bytes unchanged in both directions, with no check of their encoding.
 */
#include "platform/stored_names.h"

namespace kelvarin {

std::string StoredNameOf(std::string_view text) { return std::string(text); }
std::string ShownNameOf(std::string_view stored) { return std::string(stored); }

}  // namespace kelvarin

/*
 * Forwards each name-case call straight to its ASCII counterpart, adding no check of its own.
 */
#include "common/text.h"
#include "platform/name_case.h"

namespace kelvarin {

void LowerNameInPlace(std::string& name) { LowerAsciiInPlace(name); }
void UpperNameInPlace(std::string& name) { UpperAsciiInPlace(name); }
std::string ToUpperName(std::string_view name) { return ToUpperAscii(name); }

}  // namespace kelvarin

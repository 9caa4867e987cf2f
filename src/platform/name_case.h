#pragma once

#include <string>
#include <string_view>

namespace kelvarin {

// The case of file names by this platform's rules, for the upper-cased names
// the baseline stores and the lower-cased keys names are matched by. POSIX
// file systems tell case apart and names are bytes: ASCII letters only, so no
// byte of another character set changes. Windows ignores case by its own
// mapping of the ANSI code page the names are stored in ("é" and "É" are one
// name there), and so do these.
void LowerNameInPlace(std::string& name);
void UpperNameInPlace(std::string& name);
std::string ToUpperName(std::string_view name);

}  // namespace kelvarin

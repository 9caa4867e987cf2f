#include "platform/code_page.h"

#include <iconv.h>

#include <vector>

namespace kelvarin {

std::optional<std::string> CodePageToUtf8(std::string_view text, unsigned codePage) {
    // glibc names the Windows code pages CP<number>.
    const std::string from = "CP" + std::to_string(codePage);
    const iconv_t converter = iconv_open("UTF-8", from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // No byte of a Windows code page, single or double, takes more than
    // three bytes of UTF-8: one pass fits.
    std::vector<char> buffer(4 * text.size() + 16);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
    // The second call ends any shift state the text left open.
    const bool ok = iconv(converter, &in, &inLeft, &out, &outLeft) != kFailed &&
                    iconv(converter, nullptr, nullptr, &out, &outLeft) != kFailed;
    iconv_close(converter);
    if (!ok) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

}  // namespace kelvarin

/*
 * Reads the same version resources twice, once with the project's ReadVersionBlock and
 * ReadVersionStrings and once with the Windows version calls, and expects equal strings. The test
 * walks the system directory and keeps the names ending in .dll or .exe. The system's reading
 * comes first and decides what counts: a file in which it finds no block or no translation is
 * passed over. For the others both results are compared key by key, as both sides are indexed in
 * the order of kVersionKeyTable.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "listing/version_strings.h"
#include "platform/directory_queries.h"
#include "platform/version_block.h"
#include "platform/windows_text.h"

namespace kelvarin {
namespace {

// The six strings of the first translation as the system's own calls read
// them; nullopt for a key the file does not hold.
VersionStrings SystemVersionStrings(const std::wstring& path, bool& hasBlock) {
    VersionStrings strings;
    hasBlock = false;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return strings;
    std::vector<std::uint8_t> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return strings;
    struct Translation {
        WORD language;
        WORD codePage;
    }* translations = nullptr;
    UINT length = 0;
    // translations, and value further down, point into the buffer of data, so neither may be used
    // once data is gone.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation)) {
        return strings;
    }
    hasBlock = true;
    for (std::size_t k = 0; k < kVersionKeyTable.size(); ++k) {
        wchar_t query[128];
        const std::wstring key = Widen(kVersionKeyTable[k].key);
        std::swprintf(query, std::size(query), L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
                      translations[0].codePage, key.c_str());
        wchar_t* value = nullptr;
        UINT chars = 0;
        if (VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &chars) && value != nullptr) {
            // The text ends at its first null, so a terminator counted in chars does not get into
            // the string.
            strings[k] = Utf8Of(std::wstring_view(value, std::wcslen(value)));
        }
    }
    return strings;
}

// The project's own reader agrees with GetFileVersionInfoW/VerQueryValueW
// on every program file of the system directory.
TEST(VersionStringsWindows, readerAgreesWithTheSystemOnSystemFiles) {
    const std::wstring directory = Widen(SystemDirectory());
    WIN32_FIND_DATAW data{};
    const HANDLE find =
        FindFirstFileExW((directory + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    int compared = 0;
    do {
        const std::wstring name = data.cFileName;
        // Here continue goes to the loop's condition, so the next file is still fetched. Five
        // characters are the least for a name plus ".dll", and the check keeps size() - 4 from
        // wrapping below zero.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY || name.size() < 5) continue;
        const std::wstring extension = name.substr(name.size() - 4);
        if (_wcsicmp(extension.c_str(), L".dll") != 0 && _wcsicmp(extension.c_str(), L".exe") != 0) continue;
        const std::wstring path = directory + L"\\" + name;
        bool hasBlock = false;
        const VersionStrings expected = SystemVersionStrings(path, hasBlock);
        if (!hasBlock) continue;
        SCOPED_TRACE(Utf8Of(name));
        const auto block = ReadVersionBlock(Utf8Of(path));
        ASSERT_TRUE(block.has_value());
        const VersionStrings actual = ReadVersionStrings(*block);
        for (std::size_t k = 0; k < kVersionKeyTable.size(); ++k) {
            SCOPED_TRACE(std::string(kVersionKeyTable[k].key));
            EXPECT_EQ(actual[k], expected[k]);
        }
        ++compared;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // A prefix's system directory holds hundreds of them.
    EXPECT_GT(compared, 50);
}

}  // namespace
}  // namespace kelvarin

#pragma once

// The fixture shared by the portable cases and those that need POSIX links.
#include <gtest/gtest.h>

#include <string>

#include "common/path_join.h"
#include "listing/file_properties.h"
#include "support/executable_builder.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin::file_properties_test {

using testsupport::Bytes;

// 1997-03-07 19:57:08 UTC.
inline constexpr std::int64_t kStamp = 857764628;
inline const std::string kNotAProgram(kNoVersionInfoText);

// How a path row reads (built without operator+, which GCC 12 warns about
// falsely here).
inline std::string Row(const std::string& path) {
    std::string row;
    row.reserve(path.size() + 1);
    row.push_back(' ');
    row.append(path);
    return row;
}

class FileProperties : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::UseUtc(); }

    // A program with all six strings, as a 32-bit linker leaves it.
    std::string makeProgram(const std::string& name, bool pe32Plus = false) const {
        const Bytes block = testsupport::SixteenBitVersionBlock({{"040904B0",
                                                                  {{"CompanyName", "Acme Tools"},
                                                                   {"FileDescription", "Setup program"},
                                                                   {"FileVersion", "4.00.950"},
                                                                   {"InternalName", "SETUP"},
                                                                   {"LegalCopyright", "© Acme 1995"},
                                                                   {"OriginalFilename", "SETUP.EXE"}}}});
        const std::string path = JoinPath(dir.path(), name);
        testsupport::WriteBytes(path, testsupport::BuildPe({pe32Plus, block, 0x1000}).bytes);
        return path;
    }

    // The texts of a file that does not exist.
    static PropertyValues Missing(const std::string& path) {
        PropertyValues v;
        v[kPathValue] = Row(path);
        v[kDateValue] = "  at ";
        v[kSizeValue] = " 0 bytes (0K)";
        v[kDescriptionValue] = kNotAProgram;
        return v;
    }

    testsupport::TempDirectory dir;
    DisplayLocale locale;
};

}  // namespace kelvarin::file_properties_test

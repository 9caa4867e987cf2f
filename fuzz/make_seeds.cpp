// Writes the test fixtures' kinds of executables, and small baselines, as the
// fuzzers' seeds: make_fuzz_seeds VERSION_DIR BASELINE_DIR.
#include <string>

#include "support/executable_builder.h"

using namespace kelvarin::testsupport;

namespace {

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A baseline of the given count field and records.
Bytes Baseline(unsigned char low, unsigned char high, const std::string& records) {
    // A zeroed record-sized header goes before the entries; its first two bytes carry the count,
    // low byte first, so Baseline(1, 0, record) announces one entry.
    std::string bytes(80, '\0');
    bytes[0] = static_cast<char>(low);
    bytes[1] = static_cast<char>(high);
    return Text(bytes + records);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string dir = argv[1];
    const Bytes wide = SixteenBitVersionBlock(
        {{"040904B0", {{"CompanyName", "Acme"}, {"FileVersion", "1.0"}, {"LegalCopyright", "© 1995"}}},
         {"040704B0", {{"FileDescription", "Zweite"}}}});
    const Bytes narrow = EightBitVersionBlock({"040904E4", {{"FileVersion", "3.10"}, {"InternalName", "SETUP"}}});
    WriteBytes(dir + "/pe32.exe", BuildPe({false, wide, 0}).bytes);
    WriteBytes(dir + "/pe32plus.exe", BuildPe({true, wide, 0}).bytes);
    WriteBytes(dir + "/shifted.exe", BuildPe({false, wide, 0x3C00}).bytes);
    WriteBytes(dir + "/nores.exe", BuildPe({false, std::nullopt, 0}).bytes);
    WriteBytes(dir + "/ne.exe", BuildNe(narrow).bytes);
    // The bare blocks are seeds too, since the version fuzzer also hands its raw input straight to
    // the string walk.
    WriteBytes(dir + "/wide.blk", wide);
    WriteBytes(dir + "/narrow.blk", narrow);

    const std::string baselines = argv[2];
    // One 80-byte record: the 12-character name is padded to column 40, the 31 characters of size
    // and stamp end at 71, and spaces fill the rest.
    std::string record = "AUTOEXEC.BAT";
    record.resize(40, ' ');
    record += "        5 03/07/97  07:57:08 PM";
    record.resize(80, ' ');
    WriteBytes(baselines + "/empty.bsl", {});
    WriteBytes(baselines + "/count_only.bsl", {0, 0});
    WriteBytes(baselines + "/one.bsl", Baseline(1, 0, record));
    // Low byte first, FE FF is 0xFFFE, or -2 as a signed 16-bit count, although two whole records
    // follow.
    WriteBytes(baselines + "/negative.bsl", Baseline(0xFE, 0xFF, record + record));
    // Five entries are announced, but the 200 bytes hold the header, one whole record and half of
    // another: 200 / 80 - 1 = 1 complete entry.
    WriteBytes(baselines + "/too_many.bsl", Baseline(5, 0, record + record.substr(0, 40)));
    return 0;
}

// Writes the test fixtures' kinds of executables as the fuzzer's seeds.
#include <string>

#include "support/executable_builder.h"

using namespace kelvarin::testsupport;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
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
    WriteBytes(dir + "/wide.blk", wide);
    WriteBytes(dir + "/narrow.blk", narrow);
    return 0;
}

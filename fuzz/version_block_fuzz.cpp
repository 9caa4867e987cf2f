// libFuzzer target: any bytes as a program file image, then whatever block
// comes out (and the bytes themselves) through the string walk.
#include <cstddef>
#include <cstdint>
#include <span>

#include "listing/version_strings.h"
#include "platform/version_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    if (const auto block = kelvarin::ReadVersionBlock(image)) {
        if (block->empty() || block->size() > 64 * 1024) __builtin_trap();  // the reader's promise
        (void)kelvarin::ReadVersionStrings(*block);
    }
    (void)kelvarin::ReadVersionStrings(image);
    return 0;
}

/*
 * Copies, sums and orders a listing's entries; an entry's rare texts sit in a block made when
 * first written.
 */
#include "platform/lister.h"

namespace kelvarin {

const std::string ListedFile::kNone;

ListedFile::ListedFile(const ListedFile& other)
    : name(other.name),
      realName(other.realName),
      size(other.size),
      mtime(other.mtime),
      measured(other.measured),
      rare_(other.rare_ ? std::make_unique<Rare>(*other.rare_) : nullptr) {}

ListedFile& ListedFile::operator=(const ListedFile& other) {
    // The copy is complete before the noexcept move takes it over, so a failed allocation leaves
    // this file unchanged.
    if (this != &other) *this = ListedFile(other);
    return *this;
}

ListedFile::Rare& ListedFile::rare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
}

void Lister::Totals::add(const ListedFile& file) {
    if (file.measured) {
        bytesOverflow |= __builtin_add_overflow(bytes, file.size, &bytes);
    } else {
        ++unmeasured;
    }
}

void Lister::Totals::add(const Totals& other) {
    // The flag stays set once either sum has overflowed; if the other's has, its bytes are not
    // added at all.
    bytesOverflow |= other.bytesOverflow || __builtin_add_overflow(bytes, other.bytes, &bytes);
    unmeasured += other.unmeasured;
}

bool ListedBefore(const ListedFile& a, const ListedFile& b) {
    const int byName = a.name.compare(b.name);
    if (byName != 0) return byName < 0;
    return a.realName < b.realName;
}

}  // namespace kelvarin

#include "platform/lister.h"

namespace kelvarin {

bool ListedBefore(const ListedFile& a, const ListedFile& b) {
    const int byName = a.name.compare(b.name);
    if (byName != 0) return byName < 0;
    return a.realName < b.realName;
}

}  // namespace kelvarin

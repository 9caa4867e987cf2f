/*
 * Gives the display locale by handing straight over to PosixDisplayLocale.
 */
#include "platform/display_settings.h"
#include "platform/posix_locale.h"

namespace kelvarin {

DisplayLocale SystemDisplayLocale() { return PosixDisplayLocale(); }

}  // namespace kelvarin

#pragma once

// Resource ids shared by the .rc file and the windows.
#define KELVARIN_PROGRAM_ICON 1
#define KELVARIN_PROPERTIES_ICON 2

#ifdef __cplusplus
namespace kelvarin::win32 {
inline constexpr int kProgramIconId = KELVARIN_PROGRAM_ICON;
inline constexpr int kPropertiesIconId = KELVARIN_PROPERTIES_ICON;
}  // namespace kelvarin::win32
#endif

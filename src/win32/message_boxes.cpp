/*
 * Both overloads end in one MessageBoxW call: the narrow one decodes its text first, the wide one
 * passes its text on unchanged.
 */
#include "win32/message_boxes.h"

#include "common/program_title.h"
#include "win32/text.h"

namespace kelvarin::win32 {

int ShowMessageBox(HWND owner, const std::string& text, UINT style) {
    return ShowMessageBox(owner, FromMessageText(text), style);
}

int ShowMessageBox(HWND owner, const std::wstring& text, UINT style) {
    return MessageBoxW(owner, text.c_str(), FromLayoutText(kProgramTitle).c_str(), style);
}

}  // namespace kelvarin::win32

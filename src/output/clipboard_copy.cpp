/*
 * Decodes the text from the local 8-bit encoding and hands it to Qt's clipboard; the explicit
 * length lets embedded NULs through.
 */
#include "output/clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelvarin::output {

void PutOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())),
                                          QClipboard::Clipboard);
}

}  // namespace kelvarin::output

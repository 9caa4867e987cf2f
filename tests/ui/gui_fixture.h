/*
 * Gives each window test a private temporary tree with windows, system and data directories, and
 * builds a session and main window over it. Tests write their files, call openWindow() and then
 * startUp() on the result; calling openWindow() again over the same tree acts as a later run of
 * the program.
 */
#pragma once

// Temporary watched directories and data directory for the window tests, and
// a main window over them.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>

#include "listing/session.h"
#include "ui/main/main_window.h"

namespace kelvarin::test {

// Looks the button up by object name among all descendants; null when there is none.
inline QPushButton* FindButton(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

inline QRadioButton* FindOption(QWidget* window, const char* name) {
    return window->findChild<QRadioButton*>(QString::fromLatin1(name));
}

class GuiFixture {
  public:
    GuiFixture() {
        mkdir(windowsDir().c_str(), 0755);
        mkdir(systemDir().c_str(), 0755);
        mkdir(dataDir().c_str(), 0755);
    }

    std::string root() const { return root_.path().toStdString(); }
    std::string windowsDir() const { return root() + "/windows"; }
    std::string systemDir() const { return root() + "/system"; }
    std::string dataDir() const { return root() + "/data"; }
    std::string windowsBaseline() const { return dataDir() + "/windows.bsl"; }
    std::string systemBaseline() const { return dataDir() + "/system.bsl"; }

    // Writes a file of `size` bytes with modification time `mtime`.
    static void writeFile(const std::string& path, std::size_t size, long mtime = 852076800) {
        {
            // The stream is closed by the end of this block, before the time is set; a later flush
            // would change the modification time again.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << std::string(size, 'x');
        }
        const timespec times[2] = {{mtime, 0}, {mtime, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    // A missing file gives -1, which no expected size equals.
    static long fileSize(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    }

    ProgramState state() const {
        ProgramState s;
        s.windowsDirectory = windowsDir();
        s.systemDirectory = systemDir();
        s.programDirectory = dataDir();
        return s;
    }

    // A fresh session and main window, not yet started.
    ui::Form1& openWindow() {
        // The old window goes before the session it refers to. References from an earlier
        // openWindow() are dangling after this.
        form_.reset();
        session_ = std::make_unique<Session>(state());
        form_ = std::make_unique<ui::Form1>(*session_);
        return *form_;
    }
    ui::Form1& form() { return *form_; }
    Session& session() { return *session_; }

  private:
    // Members are destroyed in reverse order: window, session, then the directory tree.
    QTemporaryDir root_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<ui::Form1> form_;
};

}  // namespace kelvarin::test

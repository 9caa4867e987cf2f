// Kelvarin: watches the Windows and System directories for changed, missing
// and new files against a stored baseline.
#include <QApplication>
#include <QCommandLineParser>
#include <clocale>
#include <cstdio>

#include "common/version.h"
#include "listing/session.h"
#include "platform/directory_queries.h"
#include "platform/process_setup.h"
#include "platform/program_files.h"
#include "ui/main/main_window.h"
#include "ui/widgets/desktop_locale.h"
#include "ui/widgets/message_boxes.h"

namespace {

// Exit status for a command line that cannot be used.
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char* argv[]) {
    kelvarin::GrowHeapsInLargeSteps();
    kelvarin::KeepThreadStacksSmall();
    QCoreApplication::setApplicationName(QStringLiteral("Kelvarin"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kelvarin::kVersion));
    // The command line is read before the application object exists, so that
    // --help, --version and mistakes are answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reports the files of the watched directories that changed, went missing or are new."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption windowsDir(QStringLiteral("windows-dir"),
                                        QStringLiteral("Watch DIR as the Windows directory (default /etc)."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption systemDir(
        QStringLiteral("system-dir"),
        QStringLiteral("Watch DIR as the System directory (default: the C library's directory)."),
        QStringLiteral("DIR"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep windows.bsl and system.bsl in DIR (default: beside the program when it runs from its "
                       "build tree; $XDG_STATE_HOME/kelvarin, or ~/.local/state/kelvarin, when it is installed)."),
        QStringLiteral("DIR"));
    parser.addOptions({windowsDir, systemDir, dataDir});
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "kelvarin: %s\nTry 'kelvarin --help'.\n", qPrintable(parser.errorText()));
        return kUsageError;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "kelvarin: unexpected argument '%s'\nTry 'kelvarin --help'.\n",
                     qPrintable(parser.positionalArguments().first()));
        return kUsageError;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        QString help = parser.helpText();
        help.replace(QStringLiteral("<executable_name>"), QStringLiteral("kelvarin"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::puts("kelvarin 1.0");
        return 0;
    }

    kelvarin::ProgramState state;
    auto option = [&parser](const QCommandLineOption& o, std::string fallback) {
        return kelvarin::WithoutTrailingSlash(parser.isSet(o) ? parser.value(o).toStdString() : std::move(fallback));
    };
    state.windowsDirectory = option(windowsDir, kelvarin::WindowsDirectory());
    state.systemDirectory = option(systemDir, kelvarin::SystemDirectory());
    // Help is read from the program's own files whatever --data-dir says.
    const kelvarin::ProgramFiles files = kelvarin::LocateProgramFiles();
    state.programDirectory = option(dataDir, files.dataDirectory);

    QApplication app(argc, argv);
    if (!parser.isSet(dataDir) && !files.problem.empty()) {
        kelvarin::ui::ShowWarning(nullptr, files.problem);
        return 2;
    }
    // Lets the desktop match the window with the installed kelvarin.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvarin"));
    // The C library's locale settings, as kelvarin-cli reads them: both
    // programs render and compare the same stamps. The printed header's long
    // date takes the locale's own form.
    std::setlocale(LC_ALL, "");
    kelvarin::Session session(std::move(state), kelvarin::ui::DesktopDisplayLocale());
    kelvarin::ui::Form1 form1(session);
    form1.setHelpDirectory(files.helpDirectory);
    form1.startUp();
    return QApplication::exec();
}

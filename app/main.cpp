// The program: settings, database, log-in, then the frame's event loop.
#include "operator_command.h"
#include "options.h"
#include "session.h"
#include "startup.h"

#include "runtime/ui/focus.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <memory>

namespace {

void nameTheProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("kivu"));
    QCoreApplication::setApplicationName(QStringLiteral("kivu"));
    // No display name: the window system would add it to every caption,
    // and the frame's caption is the program's name already.
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is read before anything needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (app::answeredWithoutDisplay(arguments)) {
        QCoreApplication core(argc, argv);
        nameTheProgram();
        return app::printUsage(app::parseOptions(QCoreApplication::arguments()));
    }

    if (const app::Options command = app::parseOptions(arguments); command.operatorCommand()) {
        // The operators' command opens no window: no display is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app::logOperatorCommand(command);
        QApplication qapp(argc, argv);
        nameTheProgram();
        return app::runOperatorCommand(app::parseOptions(QApplication::arguments()));
    } else if (const QString noDisplay = app::noDisplayText(command); !noDisplay.isEmpty()) {
        // Without a display a settings file named that is not there is
        // said here; with one, in the start's message box.
        QTextStream(stderr) << app::withoutDisplayText(command) << '\n';
        return app::exitNotStarted;
    }

    std::unique_ptr<QApplication> qapp;
    {
        const app::OpeningTheDisplay opening(app::parseOptions(arguments));
        qapp = std::make_unique<QApplication>(argc, argv);
    }
    nameTheProgram();
    rt::showKeyFocus();
    // Qt's own options (-platform, -style...) are gone from the arguments now.
    const app::Options options = app::parseOptions(QApplication::arguments());

    // The log-in dialogs come and go before the frame opens.
    QApplication::setQuitOnLastWindowClosed(false);
    app::Session session(options);
    if (const int rc = app::startUp(session); rc != 0)
        return rc;
    QApplication::setQuitOnLastWindowClosed(true);
    const int rc = QApplication::exec();
    session.stop();
    return rc;
}

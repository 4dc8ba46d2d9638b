// The program: settings, database, log-in, then the frame's event loop.
#include "options.h"
#include "session.h"

#include "runtime/interaction.h"
#include "runtime/ui/messagebox.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kivu"));
    QApplication::setApplicationName(QStringLiteral("kivu"));
    // No display name: the window system would add it to every caption,
    // and the frame's caption is the program's name already.

    const app::Options options = app::parseOptions(QApplication::arguments());
    if (options.help || !options.error.isEmpty()) {
        QTextStream out(options.help ? stdout : stderr);
        if (!options.error.isEmpty())
            out << options.error << '\n';
        out << app::usageText();
        return options.help ? 0 : 2;
    }

    // The log-in dialogs come and go before the frame opens.
    QApplication::setQuitOnLastWindowClosed(false);
    app::Session session(options);
    if (!session.start()) {
        rt::MessageBox(QStringLiteral("错误"), session.error(), rt::Icon::StopSign);
        return 1;
    }
    if (!session.logIn()) {
        session.stop();
        return 0;
    }
    if (!session.openFrame()) {
        rt::MessageBox(QStringLiteral("错误"), session.error(), rt::Icon::StopSign);
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(true);
    const int rc = QApplication::exec();
    session.stop();
    return rc;
}

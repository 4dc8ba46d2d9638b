#include "startup.h"

#include "session.h"

#include "runtime/ui/messagebox.h"

#include <QTextStream>

namespace app {

bool answeredWithoutDisplay(const QStringList& arguments)
{
    const Options o = parseOptions(arguments);
    // The operators' command opens no window, so none of Qt's own options
    // belongs on its command line: an option it does not know is wrong.
    return o.error.isEmpty() ? o.help : !o.unknownOption || o.operatorCommandLine;
}

int printUsage(const Options& options)
{
    QTextStream out(options.error.isEmpty() ? stdout : stderr);
    if (!options.error.isEmpty())
        out << options.error << '\n';
    out << usageText();
    if (options.error.isEmpty())
        return 0;
    // The operators' command answers 1 for whatever it refused.
    return options.operatorCommandLine ? exitNotStarted : exitBadCommandLine;
}

int startUp(Session& session)
{
    if (!session.start()) {
        rt::MessageBox(QStringLiteral("错误"), session.error(), rt::Icon::StopSign);
        return exitNotStarted;
    }
    if (!session.notice().isEmpty())
        rt::MessageBox(QStringLiteral("提示"), session.notice(), rt::Icon::Exclamation);
    if (!session.logIn()) {
        // The clerk who gave up asked for the end; a table that cannot be
        // read is a fault.
        if (session.failedOnFault())
            rt::MessageBox(QStringLiteral("错误"), session.error(), rt::Icon::StopSign);
        else
            rt::MessageBox(QStringLiteral("提示"), session.error(), rt::Icon::Information);
        session.stop();
        return exitNotStarted;
    }
    if (!session.openFrame()) {
        rt::MessageBox(QStringLiteral("错误"), session.error(), rt::Icon::StopSign);
        session.stop();
        return exitNotStarted;
    }
    return 0;
}

} // namespace app

/*
 * Carries the program from its command line to an open frame, and says why when it gets no
 * further. The display checks work from the options and environment alone, before any window
 * exists. OpeningTheDisplay then swaps Qt's message handler for its own lifetime; its constructor,
 * destructor and handler share state through function-local statics, because a plain handler
 * function can carry none. Once windows can be shown, startUp takes the session through its steps
 * in order and reports failures in message boxes.
 */
#include "startup.h"

#include "session.h"
#include "start_errors.h"

#include "runtime/ui/messagebox.h"

#include <QList>
#include <QPair>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace app {

bool answeredWithoutDisplay(const QStringList& arguments)
{
    const Options o = parseOptions(arguments);
    return o.help || !o.error.isEmpty();
}

namespace {

QString displayNeededText()
{
    return QStringLiteral("车辆运输管理系统要在图形桌面上打开窗口，这里却没有可用的图形显示（没有设定 DISPLAY，或连接不上）。\n"
                          "请在图形桌面中启动本程序。管理操作员的命令（kivu --operator ...）不需要图形显示。");
}

} // namespace

QString noDisplayText(const Options& options)
{
    QString platform = options.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : options.platform;
    // Only the first platform of a list is judged, without its parameters: "wayland;xcb" gives
    // "wayland", and "xcb:name=value" gives "xcb".
    platform = platform.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0).trimmed();
    const bool x11 = !options.display.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Without a platform named, Qt takes the desktop's: X11 or Wayland.
    if (platform.isEmpty())
        return x11 || wayland ? QString() : displayNeededText();
    if (platform == QLatin1String("xcb"))
        return x11 ? QString() : displayNeededText();
    // The prefix also takes in variants such as "wayland-egl".
    if (platform.startsWith(QLatin1String("wayland")))
        return wayland ? QString() : displayNeededText();
    return {}; // offscreen, a frame buffer...: no display to be named
}

QString withoutDisplayText(const Options& options)
{
    const QString missing = missingSettingsFile(options);
    return missing.isEmpty() ? displayNeededText() : missingSettingsText(missing);
}

namespace {

// What is said when the display cannot be opened.
QString& unopenedText()
{
    static QString text;
    return text;
}

QtMessageHandler& heldHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

QList<QPair<QtMsgType, QString>>& heldMessages()
{
    static QList<QPair<QtMsgType, QString>> held;
    return held;
}

void sayOnce(QtMessageHandler handler, QtMsgType type, const QString& text)
{
    // Only type and text were held, so the context is empty: its pointers belong to the original
    // call and may not outlive it.
    if (handler)
        handler(type, QMessageLogContext(), text);
    else
        fprintf(stderr, "%s\n", qUtf8Printable(text));
}

void whileOpening(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        // The window system could not be opened: Qt would abort.
        fprintf(stderr, "%s\n", qUtf8Printable(unopenedText()));
        // _Exit runs no destructors or exit handlers and need not flush streams, so the text is
        // flushed first. Messages held so far are dropped.
        fflush(stderr);
        std::_Exit(exitNotStarted);
    }
    heldMessages().append({type, text});
}

} // namespace

OpeningTheDisplay::OpeningTheDisplay(const Options& options)
{
    // The text must be ready before the handler is installed, as a fatal message may come at any
    // moment after that.
    unopenedText() = withoutDisplayText(options);
    heldHandler() = qInstallMessageHandler(whileOpening);
}

OpeningTheDisplay::~OpeningTheDisplay()
{
    // The old handler goes back before the replay; otherwise a message raised during it would be
    // appended to the list being walked.
    qInstallMessageHandler(heldHandler());
    for (const auto& [type, text] : std::as_const(heldMessages()))
        sayOnce(heldHandler(), type, text);
    // The list is static, so a second object would repeat these messages if they stayed.
    heldMessages().clear();
}

int printUsage(const Options& options)
{
    // Asked-for help goes to standard output with code 0; after an error, both the error and the
    // options go to standard error.
    QTextStream out(options.error.isEmpty() ? stdout : stderr);
    if (!options.error.isEmpty())
        out << options.error << '\n';
    out << usageText();
    return options.error.isEmpty() ? 0 : exitNotStarted;
}

int startUp(Session& session)
{
    // A failed start() returns without stop(); failures in the later steps show their box first
    // and then call stop().
    if (!session.start()) {
        rt::MessageBox(QStringLiteral("错误"), session.error(), rt::Icon::StopSign);
        return exitNotStarted;
    }
    // A notice does not end the start: the log-in follows once it is answered.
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

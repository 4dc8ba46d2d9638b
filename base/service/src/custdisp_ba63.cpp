// The Wincor Nixdorf BA63: the direct route through the display string
// sender, and the route through the helper program BA63.PIF.
#include "custdisp.h"
#include "port_names.h"

#include "base/n_func.h"
#include "base/n_global.h"

#include "runtime/gbk.h"
#include "runtime/ui/messagebox.h"

#include <QFileInfo>
#include <QProcess>

namespace base {

namespace {

// The 20-byte field, the text at its right end. A longer text loses its
// left end; a Chinese character that would be cut in half there becomes a
// blank rather than half a character.
QByteArray field(const QString& text)
{
    QString t = text;
    while (rt::toGbk(t).size() > 20)
        t.remove(0, 1);
    return QByteArray(20 - int(rt::toGbk(t).size()), ' ') + rt::toGbk(t);
}

} // namespace

void n_func::pos_f_displayer_wincor_ba63(const QString& as_str)
{
    of_init_port(pos::globals().gs_custdisp, 9600, 8, 8, 1);
    of_custdisp_str(QByteArray("\x1B[2J"));
    of_custdisp_str(QByteArray("\x1B[1;1H"));
    if (!as_str.isNull())
        of_custdisp_str(field(as_str));
}

void n_func::pos_f_custdisp_ba63(const QString& outputstr)
{
    pos_f_init_port(pos::globals().gs_custdisp, 9600, 8, 8, 1);
    of_custdisp_str(QByteArray("\x1B[2J"));
    of_custdisp_str(QByteArray("\x1B[1;1H"));
    if (!outputstr.isNull())
        of_custdisp_str(field(outputstr));
}

void n_func::pos_f_custdisp_wincor(const QString& outputstr)
{
    const n_global& g = pos::globals();
    const QString program = g.gs_appdir + QStringLiteral("/BA63.PIF");
    if (g.gs_appdir.isEmpty() || !QFileInfo(program).isFile()) {
        rt::MessageBox(g.apptitle, QStringLiteral("程序BA63.PIF未找到"), rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    if (outputstr.isNull())
        return;
    QString text = outputstr;
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // The program found in the application folder, the text one argument:
    // nothing in the text can change what is run.
    QProcess::startDetached(program, {text}, g.gs_appdir);
}

} // namespace base

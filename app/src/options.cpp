#include "options.h"

#include <QCommandLineParser>
#include <QList>

#include <algorithm>

namespace app {

namespace {

// The program's options, in the order the usage lists them.
QList<QCommandLineOption> programOptions()
{
    return {
        // Not addHelpOption(): its --help-all is answered only by process(),
        // which parse() leaves to the caller, so it would start the program.
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("列出这些选项。")},
        {{QStringLiteral("d"), QStringLiteral("database")}, QStringLiteral("使用的数据库文件（或连接）。"),
         QStringLiteral("文件")},
        {{QStringLiteral("i"), QStringLiteral("ini")}, QStringLiteral("设置文件。"), QStringLiteral("文件")},
        {QStringLiteral("dbms"), QStringLiteral("数据库种类（SQLite 或 PostgreSQL）。"), QStringLiteral("种类")},
        // The operators' command: the program makes its first operator
        // itself; further operators, their passwords and rights are made here.
        {QStringLiteral("operator"), QStringLiteral("要增加或修改的操作员（不打开窗口）。"), QStringLiteral("编号")},
        {QStringLiteral("add"), QStringLiteral("以这个姓名增加操作员，不带权限；密码要输入两次。"), QStringLiteral("姓名")},
        {QStringLiteral("password"), QStringLiteral("设定操作员的新密码（输入两次）。")},
        {QStringLiteral("grant"), QStringLiteral("授予操作员一项功能（可以写多次；all：全部权限）。"), QStringLiteral("功能")},
        {QStringLiteral("revoke"), QStringLiteral("收回操作员的一项功能（可以写多次；all：全部权限）。"),
         QStringLiteral("功能")},
        {QStringLiteral("functions"), QStringLiteral("列出全部功能和它们打开的窗口。")},
    };
}

// The columns a text takes on a terminal: a Chinese character takes two.
int columns(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.unicode() >= 0x1100 ? 2 : 1;
    return n;
}

// Qt's own options of the window system and the widgets, which the
// application object takes from the command line: whether they take a
// value. Written "-name value", "-name=value", or with two dashes.
struct QtOption {
    const char* name;
    bool value;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"display", true}, {"geometry", true}, {"style", true}, {"stylesheet", true},
    {"qmljsdebugger", true}, {"reverse", false}, {"widgetcount", false}, {"nograb", false},
    {"dograb", false}, {"sync", false}, {"testability", false},
};

// The Qt option `argument` is, with its value; nullptr when it is none.
const QtOption* qtOption(const QString& argument, QString* value)
{
    if (!argument.startsWith(QLatin1Char('-')))
        return nullptr;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (const int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
        *value = name.mid(eq + 1);
        name.truncate(eq);
    }
    for (const QtOption& o : kQtOptions)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// The arguments without Qt's own options; the -platform and -display asked
// for in the options.
QStringList withoutQtOptions(const QStringList& arguments, Options& options)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString value;
        const QtOption* o = i == 0 ? nullptr : qtOption(arguments[i], &value);
        if (!o) {
            kept << arguments[i];
            continue;
        }
        const bool separate = o->value && value.isEmpty() && !arguments[i].contains(QLatin1Char('='));
        if (separate && i + 1 < arguments.size())
            value = arguments[++i];
        if (qstrcmp(o->name, "platform") == 0)
            options.platform = value;
        else if (qstrcmp(o->name, "display") == 0)
            options.display = value;
    }
    return kept;
}

} // namespace

Options parseOptions(const QStringList& given)
{
    QCommandLineParser p;
    // "-platform" is one option (Qt's own), not the letters p, l, a ...
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.addOptions(programOptions());
    Options o;
    for (const QString& a : given.mid(1)) {
        for (const char* name : {"--operator", "--add", "--password", "--grant", "--revoke", "--functions"}) {
            const QLatin1String option(name);
            if (a == option || a.startsWith(option + QLatin1Char('=')))
                o.operatorCommandLine = true;
        }
    }
    const QStringList arguments = o.operatorCommandLine ? given : withoutQtOptions(given, o);
    if (!p.parse(arguments)) {
        const QStringList unknown = p.unknownOptionNames();
        o.unknownOption = !unknown.isEmpty();
        if (o.unknownOption)
            o.error = QStringLiteral("没有这个选项：%1").arg(unknown.join(QStringLiteral("、")));
        else if (arguments.size() > 1 && arguments.last().startsWith(QLatin1Char('-')))
            o.error = QStringLiteral("选项 %1 后面缺少它的值").arg(arguments.last());
        else
            o.error = QStringLiteral("命令行有误：%1").arg(p.errorText());
        return o;
    }
    o.help = p.isSet(QStringLiteral("help"));
    o.database = p.value(QStringLiteral("database"));
    o.iniFile = p.value(QStringLiteral("ini"));
    o.dbms = p.value(QStringLiteral("dbms"));
    o.operatorId = p.value(QStringLiteral("operator")).trimmed();
    o.addName = p.value(QStringLiteral("add")).trimmed();
    o.newPassword = p.isSet(QStringLiteral("password"));
    o.grants = p.values(QStringLiteral("grant"));
    o.revokes = p.values(QStringLiteral("revoke"));
    o.listFunctions = p.isSet(QStringLiteral("functions"));
    if (!p.positionalArguments().isEmpty())
        o.error = QStringLiteral("多余的参数：%1").arg(p.positionalArguments().first());
    else if (p.isSet(QStringLiteral("add")) && o.addName.isEmpty())
        o.error = QStringLiteral("--add 后面要写操作员的姓名");
    else if (o.operatorCommand() && !o.listFunctions && o.operatorId.isEmpty())
        o.error = QStringLiteral("--add、--password、--grant 和 --revoke 要与 --operator 编号一起使用");
    else if (!o.operatorId.isEmpty() && o.addName.isEmpty() && !o.newPassword && o.grants.isEmpty() &&
             o.revokes.isEmpty())
        o.error = QStringLiteral("--operator 要与 --add、--password、--grant 或 --revoke 一起使用");
    return o;
}

QString usageText()
{
    QStringList names;
    const QList<QCommandLineOption> options = programOptions();
    int width = 0;
    for (const QCommandLineOption& o : options) {
        QStringList spelled;
        for (const QString& name : o.names())
            spelled << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString shown = spelled.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            shown += QStringLiteral(" <%1>").arg(o.valueName());
        width = std::max(width, columns(shown));
        names << shown;
    }
    QString text = QStringLiteral("用法：kivu [选项]\n车辆运输管理系统：客运和货运公司的日常记录。\n\n选项：\n");
    for (qsizetype i = 0; i < options.size(); ++i)
        text += QStringLiteral("  ") + names[i] + QString(width - columns(names[i]) + 2, QLatin1Char(' ')) +
                options[i].description() + QLatin1Char('\n');
    return text;
}

} // namespace app

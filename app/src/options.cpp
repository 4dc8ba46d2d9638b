#include "options.h"

#include <QCommandLineParser>

namespace app {

namespace {
QCommandLineOption databaseOption()
{
    return {{QStringLiteral("d"), QStringLiteral("database")},
            QStringLiteral("Database file (or connection) to use."), QStringLiteral("file")};
}
QCommandLineOption iniOption()
{
    return {{QStringLiteral("i"), QStringLiteral("ini")}, QStringLiteral("Settings file."),
            QStringLiteral("file")};
}
QCommandLineOption dbmsOption()
{
    return {QStringLiteral("dbms"), QStringLiteral("Database kind (SQLite or PostgreSQL)."), QStringLiteral("kind")};
}
void addOptions(QCommandLineParser& p)
{
    p.setApplicationDescription(QStringLiteral("Records of a coach and goods transport company."));
    // Not addHelpOption(): its --help-all is answered only by process(),
    // which parse() leaves to the caller, so it would start the program.
    p.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays these options.")});
    p.addOption(databaseOption());
    p.addOption(iniOption());
    p.addOption(dbmsOption());
    // The operators' command: the program makes its first operator itself;
    // further operators, their passwords and rights are made here.
    p.addOption({QStringLiteral("operator"), QStringLiteral("Operator to add or change (no window opens)."),
                 QStringLiteral("number")});
    p.addOption({QStringLiteral("add"), QStringLiteral("Adds the operator, of that name, without rights; the password "
                                                       "is asked twice."),
                 QStringLiteral("name")});
    p.addOption({QStringLiteral("password"), QStringLiteral("Sets the operator's new password (asked twice).")});
    p.addOption({QStringLiteral("grant"), QStringLiteral("Grants the operator a function (repeatable; all: every right)."),
                 QStringLiteral("function")});
    p.addOption({QStringLiteral("revoke"), QStringLiteral("Takes a function back (repeatable; all: every right)."),
                 QStringLiteral("function")});
    p.addOption({QStringLiteral("functions"), QStringLiteral("Lists the functions and the windows they open.")});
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

// The arguments without Qt's own options; the -platform asked for in *platform.
QStringList withoutQtOptions(const QStringList& arguments, QString* platform)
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
            *platform = value;
    }
    return kept;
}

} // namespace

Options parseOptions(const QStringList& given)
{
    QCommandLineParser p;
    // "-platform" is one option (Qt's own), not the letters p, l, a ...
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addOptions(p);
    Options o;
    for (const QString& a : given.mid(1)) {
        for (const char* name : {"--operator", "--add", "--password", "--grant", "--revoke", "--functions"}) {
            const QLatin1String option(name);
            if (a == option || a.startsWith(option + QLatin1Char('=')))
                o.operatorCommandLine = true;
        }
    }
    const QStringList arguments = o.operatorCommandLine ? given : withoutQtOptions(given, &o.platform);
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
    QCommandLineParser p;
    addOptions(p);
    return p.helpText();
}

} // namespace app

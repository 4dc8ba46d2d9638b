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
} // namespace

Options parseOptions(const QStringList& arguments)
{
    QCommandLineParser p;
    addOptions(p);
    Options o;
    if (!p.parse(arguments)) {
        o.error = p.errorText();
        o.unknownOption = !p.unknownOptionNames().isEmpty();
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
        o.error = QStringLiteral("Unexpected argument: %1").arg(p.positionalArguments().first());
    else if (p.isSet(QStringLiteral("add")) && o.addName.isEmpty())
        o.error = QStringLiteral("--add needs the operator's name");
    else if (o.operatorCommand() && !o.listFunctions && o.operatorId.isEmpty())
        o.error = QStringLiteral("--add, --password, --grant and --revoke need --operator NUMBER");
    else if (!o.operatorId.isEmpty() && o.addName.isEmpty() && !o.newPassword && o.grants.isEmpty() &&
             o.revokes.isEmpty())
        o.error = QStringLiteral("--operator needs --add, --password, --grant or --revoke");
    return o;
}

QString usageText()
{
    QCommandLineParser p;
    addOptions(p);
    return p.helpText();
}

} // namespace app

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
    if (!p.positionalArguments().isEmpty())
        o.error = QStringLiteral("Unexpected argument: %1").arg(p.positionalArguments().first());
    return o;
}

QString usageText()
{
    QCommandLineParser p;
    addOptions(p);
    return p.helpText();
}

} // namespace app

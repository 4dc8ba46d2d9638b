#include "session.h"

#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "base/w_resource.h"
#include "base/word/nvo_dwtoword.h"
#include "base/filter/w_set_dwfilter.h"
#include "base/print/print_functions.h"
#include "base/w_operator_list.h"
#include "base/export/nvo_external_func.h"
#include "base/export/w_dw_export.h"
#include "operators.h"
#include "start_errors.h"
#include "runtime/dw/datawindow.h"
#include "runtime/profile.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "w_login.h"
#include "m_main.h"
#include "w_mdi_main.h"
#include "expire/expire.h"
#include "goods/goods.h"
#include "lines/lines.h"
#include "parts/parts.h"
#include "parts/purchase/partsdocs.h"
#include "registers/registers.h"
#include "vehicles/basedata/basedata.h"
#include "vehicles/archive/board.h"
#include "vehicles/tyres/tyres.h"
#include "vehicles/upkeep/upkeep.h"
#include "vehicles/dispatch/dispatch.h"
#include "vehicles/violations/violations.h"
#include "vehicles/fuel/fuel.h"
#include "vehicles/repair/repairs.h"
#include "vehicles/archive/lists.h"
#include "vehicles/archive/vehicles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "runtime/ui/picture.h"
#include <QStandardPaths>

namespace app {

QString applicationName()
{
    return QStringLiteral("车辆运输管理系统");
}

void installChineseLocale()
{
    static bool done = false;
    if (!QCoreApplication::instance())
        return;
    if (QGuiApplication::windowIcon().isNull()) {
        const QPixmap icon = rt::loadPicture(QStringLiteral("AppIcon!"));
        if (!icon.isNull())
            QGuiApplication::setWindowIcon(QIcon(icon));
    }
    if (done)
        return;
    done = true;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase", "qt"}) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(chinese, QString::fromLatin1(name), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(t);
            break; // "qt" only gathers the modules' own files
        }
        delete t;
    }
}

void registerSchemas()
{
    auto& reg = rt::sql::SchemaRegistry::global();
    for (const auto& s : reg.scripts())
        if (s.module == QLatin1String("setting"))
            return;
    reg.add(QStringLiteral("setting"), 1, QStringLiteral(":/kivu_app/schema/001_setting.sql"));
    vehicles::registerSchema();
}

void registerDataWindows()
{
    vehicles::registerDataWindows();
}

void registerWindows()
{
    if (rt::WindowRegistry::isRegistered(QStringLiteral("w_mdi_main")))
        return;
    rt::WindowRegistry::registerClass<w_login>(QStringLiteral("w_login"));
    rt::WindowRegistry::registerClass<w_first_operator>(QStringLiteral("w_first_operator"));
    rt::WindowRegistry::registerClass<w_mdi_main>(QStringLiteral("w_mdi_main"));
    base::registerExportWindows();
    base::registerWordExport();
    base::registerOperatorPicker();
    base::registerPrintWindows();
    base::registerFilterWindows();
    vehicles::registerWindows();
    vehicles::registerListWindows();
    vehicles::registerBoardWindows();
    vehicles::basedata::registerBasedata();
    vehicles::registerFuel();
    vehicles::registerRepairs();
    vehicles::registerDispatch();
    vehicles::registerViolations();
    vehicles::registerUpkeep();
    vehicles::registerTyres();
    parts::registerParts();
    parts::registerPartsDocuments();
    lines::registerLines();
    expire::registerExpire();
    goods::registerGoods();
    registers::registerRegisters();
}

Session::Session(Options options) : m_options(std::move(options)) {}

Session::~Session()
{
    stop();
}

bool Session::start()
{
    m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (m_dataFolder.isEmpty())
        m_dataFolder = QDir::homePath() + QStringLiteral("/.kivu");
    // The data folder is made only for what the command line leaves there.
    m_iniFile = m_options.iniFile.isEmpty() ? m_dataFolder + QStringLiteral("/kivu.ini")
                                            : QFileInfo(m_options.iniFile).absoluteFilePath();
    // Without --ini the defaults stand where the data folder holds no
    // settings file; a settings file named that is not there (a typo, a
    // share not mounted) would start the program on a database of its own.
    if (const QString missing = missingSettingsFile(m_options); !missing.isEmpty()) {
        m_error = missingSettingsText(missing);
        return false;
    }
    // The program's other settings files (printers, paper sizes, saved
    // filter conditions) live beside the settings file in use.
    // Settings that are there but cannot be read would start the program
    // on its defaults: a new empty database instead of the shared one.
    {
        rt::ProfileFile settings;
        if (!settings.load(m_iniFile) && settings.unreadable()) {
            qWarning("settings file %s cannot be read: %s", qUtf8Printable(m_iniFile),
                     qUtf8Printable(settings.errorString()));
            m_error = unreadableSettingsText(m_iniFile, settings.unreadableReason());
            return false;
        }
    }
    const QString settingsFolder = QFileInfo(m_iniFile).absolutePath();
    if (!QDir().mkpath(settingsFolder)) {
        m_error = QStringLiteral("无法建立数据文件夹 %1").arg(settingsFolder);
        return false;
    }
    rt::setProfileFolder(settingsFolder);

    // Data stores show their messages in the runtime's message box; SaveAs
    // PDF draws through the renderer.
    rt::dw::installMessageSink();
    registerSchemas();
    registerDataWindows();
    registerWindows();
    // A database that is to be in use already is first only looked at:
    // one without operators is left as it was found.
    if (!connect(m_existingOnly))
        return false;
    if (m_existingOnly && (!holdsOperators() || !connect(false)))
        return false;
    const auto r = rt::sql::SchemaRegistry::global().apply(rt::sqlca);
    if (!r.ok) {
        qWarning("schema: %s", qUtf8Printable(r.message()));
        m_error = r.newer ? QStringLiteral("数据库 %1 已由较新版本的程序升级，本程序不认识它的结构，不能使用它"
                                           "（以免损坏数据，本程序没有改动它）。\n请使用新版本的程序，或与系统管理员联系。")
                                .arg(rt::sqlca.Database)
                          : QStringLiteral("数据库 %1 的结构升级没有完成，数据库保持原样。\n请与系统管理员联系。")
                                .arg(rt::sqlca.Database);
        rt::sqlca.Disconnect();
        return false;
    }
    createGlobals();
    m_started = true;
    return true;
}

bool Session::connect(bool lookOnly)
{
    // The settings file may name the database; the command line wins.
    const QString section = QStringLiteral("database");
    const SettingsSource source{m_iniFile, !m_options.dbms.isEmpty()};
    QString dbms = m_options.dbms;
    if (dbms.isEmpty())
        dbms = rt::ProfileString(m_iniFile, section, QStringLiteral("DBMS"), QStringLiteral("SQLite"));
    if (const QString unknown = unsupportedDbmsText(dbms, source); !unknown.isEmpty()) {
        m_error = unknown;
        return false;
    }
    QString database = m_options.database;
    if (database.isEmpty())
        database = rt::ProfileString(m_iniFile, section, QStringLiteral("Database"), QString());
    if (database.isEmpty() && dbms.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        database = m_dataFolder + QStringLiteral("/kivu.db");
    if (dbms.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0 && database != QLatin1String(":memory:")) {
        database = QFileInfo(database).absoluteFilePath();
        if (m_existingOnly && !QFileInfo(database).isFile()) {
            m_error = missingDatabaseText(database, source);
            return false;
        }
        // An empty file a site made for the program holds no operator: it
        // is left empty, not opened (which would write a database into it).
        if (m_existingOnly && QFileInfo(database).size() == 0) {
            m_error = noOperatorsYetText(dbms, database, source);
            return false;
        }
        QDir().mkpath(QFileInfo(database).absolutePath());
    }

    if (rt::sqlca.isConnected())
        rt::sqlca.Disconnect();
    rt::sqlca.DBMS = dbms;
    rt::sqlca.Database = database;
    rt::sqlca.ServerName = rt::ProfileString(m_iniFile, section, QStringLiteral("ServerName"), QString());
    rt::sqlca.LogId = rt::ProfileString(m_iniFile, section, QStringLiteral("LogId"), QString());
    rt::sqlca.DBParm = rt::ProfileString(m_iniFile, section, QStringLiteral("DBParm"), QString());
    rt::sqlca.AutoCommit = false;
    rt::sqlca.LookOnly = lookOnly;
    if (rt::sqlca.Connect() != 0) {
        m_error = connectFailedText(rt::sqlca, source);
        return false;
    }
    m_notice.clear();
    if (dbms.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0 && database != QLatin1String(":memory:"))
        m_notice = readOnlyDatabaseText(database);
    return true;
}

bool Session::holdsOperators()
{
    // Read before the schema is applied: a new database keeps no table.
    const long count = operatorCountBeforeTheTables(rt::sqlca);
    if (count > 0) {
        rt::sqlca.Disconnect();
        return true;
    }
    m_error = count < 0 ? loginResultText(LoginResult::DatabaseError) + QLatin1Char('\n') + rt::sql::failedText(rt::sqlca)
                        : noOperatorsYetText(rt::sqlca.DBMS, rt::sqlca.Database, SettingsSource{m_iniFile, !m_options.dbms.isEmpty()});
    rt::sqlca.Rollback();
    rt::sqlca.Disconnect();
    return false;
}

void Session::createGlobals()
{
    delete gvar;
    delete gfunc;
    delete gefunc;
    gvar = new base::n_global;
    gfunc = new base::n_func;
    gefunc = new base::nvo_external_func;

    const QString appDir = QCoreApplication::applicationDirPath();
    gvar->gs_appname = applicationName();
    gvar->apptitle = applicationName();
    gvar->appname = QStringLiteral("kivu");
    gvar->gs_apppath = appDir;
    gvar->gs_appdir = appDir;
    gvar->initfile = m_iniFile;
    gvar->gs_version = QStringLiteral(KIVU_VERSION);
    gvar->gs_backcolor = QStringLiteral("67108864");
    gvar->gs_backcolor_list = QStringLiteral("16777215");
    gvar->gs_backcolor_hear = QStringLiteral("15780518");

    gs_currentpath = appDir;
    gs_searchfile = QDir(rt::profileFolder()).filePath(QStringLiteral("search.ini"));

    // Stock picture names and the pictures the program carries.
    base::installResourcePictures();
    installChineseLocale();
    // Print headers and defaults of the data windows call these by name.
    base::registerExpressionFunctions();
    // Receipt printer, customer display and cash drawer from section "pos".
    gfunc->of_default_global_var();
}

bool Session::logIn()
{
    m_fault = false;
    const long count = operatorCount(rt::sqlca);
    if (count < 0) {
        m_error = loginResultText(LoginResult::DatabaseError) + QLatin1Char('\n') + rt::sql::failedText(rt::sqlca);
        m_fault = true;
        return false;
    }
    if (count == 0) {
        rt::Open(QStringLiteral("w_first_operator"));
        if (rt::message().StringParm.isEmpty()) {
            m_error = QStringLiteral("没有建立操作员，系统退出。");
            return false;
        }
    }
    rt::Open(QStringLiteral("w_login"));
    if (rt::message().StringParm.isEmpty() || gs_operid.isEmpty()) {
        m_error = QStringLiteral("操作员没有登录，系统退出。");
        return false;
    }
    return true;
}

bool Session::openFrame()
{
    if (rt::Open(QStringLiteral("w_mdi_main")) != 1) {
        m_error = QStringLiteral("无法打开主窗口。");
        return false;
    }
    // The status board is the first thing a clerk sees; a clerk without
    // its right starts on the empty frame, without a refusal at every log-in.
    if (base::f_get_grant(gs_operid, QStringLiteral("w_sheet_pelk")) > 0)
        openRegister(QStringLiteral("w_sheet_pelk"));
    return true;
}

void Session::stop()
{
    if (!m_started)
        return;
    m_started = false;
    if (rt::sqlca.isConnected()) {
        rt::sqlca.Rollback();
        rt::sqlca.Disconnect();
    }
    delete gefunc;
    gefunc = nullptr;
    delete gfunc;
    gfunc = nullptr;
    delete gvar;
    gvar = nullptr;
    gs_userid.clear();
    gs_operid.clear();
    gs_opername.clear();
    gs_user.clear();
}

} // namespace app

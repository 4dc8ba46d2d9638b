#pragma once
// A print spooler of the tests' own: a cupsd started from a configuration in
// a temporary folder (server root, spool, cache, state and logs there, a
// socket there to listen on, file devices allowed), with one queue whose
// device is a file in that folder and whose driver is the generic PDF
// printer, so that every job lands in that file as a PDF behind a short PJL
// header. The program reaches it through CUPS_SERVER, which names the socket
// before anything asks CUPS for a printer, so no test of this process ever
// sees the machine's own spooler, its queues or its default. The spooler
// stops when the tests of the process end.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <csignal>
#include <unistd.h>

namespace spooltest {

inline const QString kQueue = QStringLiteral("kivu_pdf");

class PrivateSpooler {
public:
    static PrivateSpooler& instance()
    {
        static PrivateSpooler s;
        return s;
    }

    // The folder and socket of this process's spooler (made known to CUPS
    // clients before main, see pointCupsHere).
    static QString folder()
    {
        return QDir::tempPath() + QStringLiteral("/kivu-spool-") + QString::number(::getpid());
    }
    static QString socket() { return folder() + QStringLiteral("/cups.sock"); }

    static bool toolsInstalled()
    {
        return !cupsd().isEmpty() && !tool("lpadmin").isEmpty() && !tool("lpstat").isEmpty() &&
               QFile::exists(genericPdfDriver());
    }

    bool running() const { return m_daemon && m_daemon->state() == QProcess::Running; }

    // Starts the spooler with the queue (the spooler's default, A4), or
    // says why it could not.
    bool start(QString* why)
    {
        if (running())
            return true;
        const QString root = folder();
        QDir(root).removeRecursively();
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "out"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        // The filters run as the spooler's own user: they must reach the folder.
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
        QFile::setPermissions(root + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
        write(root + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel warn\nMaxLogSize 0\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\nErrorPolicy abort-job\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                             "</Policy>\n")
                  .arg(socket()));
        write(root + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nFileDevice Yes\nDataDir /usr/share/cups\n"
                             "ServerBin /usr/lib/cups\n")
                  .arg(root));
        m_daemon = std::make_unique<QProcess>();
        m_daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The spooler goes with the test process, even when that one dies.
        m_daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_daemon->start(cupsd(), {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                  QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        if (!m_daemon->waitForStarted(10000))
            return fail(why, QStringLiteral("cupsd did not start"));
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(socket()) || lp("lpstat", {QStringLiteral("-r")}) != 0) {
            if (!running() || t.elapsed() > 20000)
                return fail(why, QStringLiteral("cupsd does not answer: ") + errorLog());
            QThread::msleep(50);
        }
        if (lp("lpadmin", {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                           QStringLiteral("file://") + outputFile(), QStringLiteral("-P"), genericPdfDriver(),
                           QStringLiteral("-o"), QStringLiteral("PageSize=A4"), QStringLiteral("-o"),
                           QStringLiteral("printer-error-policy=abort-job")}) != 0 ||
            lp("lpadmin", {QStringLiteral("-d"), kQueue}) != 0)
            return fail(why, QStringLiteral("the queue could not be added: ") + errorLog());
        return true;
    }

    void stop()
    {
        if (!m_daemon)
            return;
        if (m_daemon->state() != QProcess::NotRunning) {
            m_daemon->terminate();
            if (!m_daemon->waitForFinished(10000)) {
                m_daemon->kill();
                m_daemon->waitForFinished(5000);
            }
        }
        m_daemon.reset();
    }

    void removeFolder() { QDir(folder()).removeRecursively(); }

    QString outputFile() const { return folder() + QStringLiteral("/out/") + kQueue + QStringLiteral(".prn"); }
    void clearOutput() const { QFile::remove(outputFile()); }

    // Refuses or accepts jobs on the queue, as cupsreject / cupsaccept do.
    bool reject() { return lp("cupsreject", {QStringLiteral("-r"), QStringLiteral("停用"), kQueue}) == 0; }
    bool accept() { return lp("cupsaccept", {kQueue}) == 0; }

    // Waits until the queue has written every job, then gives the PDF the
    // device file holds (empty when nothing came within `ms`).
    QByteArray waitForJob(int ms = 30000) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QByteArray pending;
            lp("lpstat", {QStringLiteral("-o"), kQueue}, &pending);
            if (pending.trimmed().isEmpty() && QFile::exists(outputFile())) {
                QFile f(outputFile());
                if (f.open(QIODevice::ReadOnly)) {
                    const QByteArray all = f.readAll();
                    const qsizetype from = all.indexOf("%PDF-");
                    const qsizetype end = all.lastIndexOf("%%EOF");
                    if (from >= 0 && end > from)
                        return all.mid(from, end + 5 - from);
                }
            }
            QCoreApplication::processEvents();
            QThread::msleep(100);
        }
        return {};
    }

    // Jobs the spooler holds or has finished, as lpstat lists them.
    QString jobs(const char* which = "completed") const
    {
        QByteArray out;
        lp("lpstat", {QStringLiteral("-W"), QString::fromLatin1(which), QStringLiteral("-o"), kQueue}, &out);
        return QString::fromUtf8(out);
    }

    QString errorLog() const
    {
        QFile f(folder() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(2000)) : QString();
    }

    // Runs a CUPS client tool against this spooler.
    int lp(const char* name, QStringList args, QByteArray* out = nullptr) const
    {
        const QString program = tool(name);
        if (program.isEmpty())
            return -1;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        args.prepend(socket());
        args.prepend(QStringLiteral("-h"));
        p.start(program, args);
        if (!p.waitForFinished(20000))
            return -1;
        if (out)
            *out = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    PrivateSpooler() = default;
    ~PrivateSpooler() { stop(); }

    static QString cupsd()
    {
        const QString p = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin", "/sbin"});
        return p.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("cupsd")) : p;
    }
    static QString tool(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        const QString p = QStandardPaths::findExecutable(n);
        return p.isEmpty() ? QStandardPaths::findExecutable(n, {"/usr/sbin", "/usr/local/sbin", "/sbin"}) : p;
    }
    static QString genericPdfDriver() { return QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"); }
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }
    bool fail(QString* why, const QString& text)
    {
        if (why)
            *why = text;
        stop();
        return false;
    }

    std::unique_ptr<QProcess> m_daemon;
};

// Qt's PDF writer embeds TrueType fonts and draws the glyphs of other fonts
// as outlines, which no PDF reader can read back as text. The print
// system's packages bring the PostScript base fonts, which fontconfig then
// prefers for "Arial": the tests' pages keep to the TrueType fonts they had
// before, so that their text can be read.
inline void keepPdfTextReadable()
{
    // One file for every test process (the same text each time, put in
    // place whole), so that nothing is left behind per process.
    const QString conf = QDir::tempPath() + QStringLiteral("/kivu-test-fonts.conf");
    QSaveFile f(conf);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            "  <selectfont><rejectfont><glob>/usr/share/fonts/type1/*</glob>"
            "<glob>/usr/share/fonts/X11/Type1/*</glob><glob>/usr/share/fonts/opentype/urw-base35/*</glob>"
            "</rejectfont></selectfont>\n"
            "</fontconfig>\n");
    if (!f.commit() && !QFile::exists(conf))
        return;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
}

// Names this process's spooler socket to every CUPS client before the first
// one asks (call from a static initializer), and stops the spooler when the
// tests end.
inline bool pointCupsHere()
{
    qputenv("CUPS_SERVER", PrivateSpooler::socket().toLocal8Bit());
    keepPdfTextReadable();
    class StopAtEnd : public ::testing::Environment {
    public:
        void TearDown() override
        {
            PrivateSpooler::instance().stop();
            PrivateSpooler::instance().removeFolder();
        }
    };
    ::testing::AddGlobalTestEnvironment(new StopAtEnd);
    return true;
}

} // namespace spooltest

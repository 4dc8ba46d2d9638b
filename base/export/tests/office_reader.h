#pragma once
// The real readers of what the program writes: LibreOffice (headless) for
// workbooks and documents, and poppler's pdftotext / pdfinfo for PDF pages.
// A reader that is missing fails the test in CI (CI=true); only a developer's
// run on a machine without it skips. Every run of a reader goes through
// runReader: a run that ends without its work (a first start on a new
// machine, a loaded machine) is tried once more, and a second failure fails
// the test saying why, with the reader's exit code and its own error output.
// LibreOffice never runs more converters at once than the machine takes
// (slots shared by every test process of this user), and the first
// conversion after the machine starts is a warm-up of its own.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace officetest {

inline bool inCi() { return qgetenv("CI") == "true"; }

// Fails in CI, skips elsewhere, when a reader is not there.
#define REQUIRE_READER(found, what)                                                                 \
    do {                                                                                            \
        if (!(found)) {                                                                             \
            if (::officetest::inCi())                                                               \
                FAIL() << what << " is needed in CI (scripts/deps.sh installs it)";                 \
            GTEST_SKIP() << what << " is not installed";                                           \
        }                                                                                           \
    } while (0)

inline QString officeProgram()
{
    for (const char* name : {"soffice", "libreoffice"})
        if (const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name)); !p.isEmpty())
            return p;
    return {};
}

// Whether the installed LibreOffice has its word processor (the Debian
// packages come one per program).
inline bool officeHasWriter()
{
    const QString program = officeProgram();
    return !program.isEmpty() &&
           QFileInfo::exists(QFileInfo(QFileInfo(program).canonicalFilePath()).dir().filePath(QStringLiteral("libswlo.so")));
}

inline QString popplerTool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// One run of a reader, and why it failed (empty when it did its work).
struct ReaderRun {
    QString program;
    QStringList args;
    int exitCode = -1;
    QString failure;
    QByteArray out;
    QByteArray err;
    QString output; // the file it was to write, when it writes one
    qint64 ms = 0;

    bool ok() const { return failure.isEmpty(); }
    std::string why() const
    {
        auto tail = [](const QByteArray& b) {
            const QByteArray t = b.trimmed();
            return QString::fromUtf8(t.size() > 2000 ? "..." + t.right(2000) : t);
        };
        QString s = QStringLiteral("%1 %2\n  %3 after %4 s").arg(program, args.join(QLatin1Char(' ')), failure)
                        .arg(double(ms) / 1000.0, 0, 'f', 1);
        if (!err.trimmed().isEmpty())
            s += QStringLiteral("\n  its error output: ") + tail(err);
        if (!out.trimmed().isEmpty())
            s += QStringLiteral("\n  its output: ") + tail(out);
        return s.toStdString();
    }
};

namespace detail {

// Runs a program once in a process group of its own, so that a run that
// times out is ended with every process it started (LibreOffice's launcher
// starts the office itself as a child, which would keep the profile busy).
inline ReaderRun runOnce(const QString& program, const QStringList& args, const QString& expected, int ms)
{
    ReaderRun r;
    r.program = program;
    r.args = args;
    r.output = expected;
    QElapsedTimer clock;
    clock.start();
    if (program.isEmpty()) {
        r.failure = QStringLiteral("the reader is not installed");
        return r;
    }
    if (!expected.isEmpty())
        QFile::remove(expected);
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(program, args);
    if (!p.waitForStarted(30000)) {
        r.failure = QStringLiteral("did not start: ") + p.errorString();
        r.ms = clock.elapsed();
        return r;
    }
    const pid_t group = pid_t(p.processId());
    const bool finished = p.waitForFinished(ms);
    if (!finished) {
        ::kill(-group, SIGKILL);
        p.waitForFinished(10000);
    }
    r.ms = clock.elapsed();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    if (!finished)
        r.failure = QStringLiteral("did not finish in %1 s and was ended").arg(ms / 1000);
    else if (p.exitStatus() != QProcess::NormalExit)
        r.failure = QStringLiteral("crashed (%1)").arg(p.errorString());
    else if ((r.exitCode = p.exitCode()) != 0)
        r.failure = QStringLiteral("ended with exit code %1").arg(r.exitCode);
    else if (!expected.isEmpty() && QFileInfo(expected).size() <= 0)
        r.failure = QStringLiteral("ended with exit code 0 without writing %1").arg(expected);
    if (!r.ok() && finished)
        ::kill(-group, SIGKILL); // what it started and left running
    return r;
}

// A lock held by this process until it is destroyed: one of `count` slot
// files of this user in the temporary folder, taken when free.
class OfficeSlot {
public:
    explicit OfficeSlot(int count)
    {
        const QString folder = lockFolder();
        QElapsedTimer waited;
        waited.start();
        // A slot is waited for as long as a test may take; after that the
        // conversion runs anyway rather than fail for want of a slot.
        while (m_fd < 0 && waited.elapsed() < 240000) {
            for (int i = 0; i < count && m_fd < 0; ++i)
                m_fd = take(QStringLiteral("%1/slot-%2.lock").arg(folder).arg(i), LOCK_EX | LOCK_NB);
            if (m_fd < 0)
                QThread::msleep(100);
        }
    }
    ~OfficeSlot()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    OfficeSlot(const OfficeSlot&) = delete;
    OfficeSlot& operator=(const OfficeSlot&) = delete;

    static QString lockFolder()
    {
        const QString folder = QDir::temp().filePath(QStringLiteral("kivu-office-%1").arg(::getuid()));
        QDir().mkpath(folder);
        return folder;
    }
    // An open descriptor holding the lock, or -1.
    static int take(const QString& file, int how)
    {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        if (::flock(fd, how) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    int m_fd = -1;
};

// How many converters run at once: a LibreOffice start takes a core and a
// few hundred megabytes for several seconds.
inline int officeSlots()
{
    return std::clamp(QThread::idealThreadCount() / 4, 1, 4);
}

} // namespace detail

// Runs a reader: its exit code and output, or why it failed. A run that
// does not start, crashes, times out, ends with a non-zero code or leaves
// no `expected` file (when one is named) is tried once more, after
// `beforeAgain`; when that one fails too, the test fails with both runs'
// reasons.
inline ReaderRun runReader(const QString& program, const QStringList& args, const QString& expected = {},
                           int ms = 180000, const std::function<void()>& beforeAgain = {})
{
    ReaderRun first = detail::runOnce(program, args, expected, ms);
    if (first.ok())
        return first;
    if (beforeAgain)
        beforeAgain();
    QThread::msleep(500);
    ReaderRun second = detail::runOnce(program, args, expected, ms);
    if (!second.ok())
        ADD_FAILURE() << "the reader failed twice:\n" << first.why() << "\nand again:\n" << second.why();
    return second;
}

// Runs a program through runReader; its exit code, or -1 when it did not
// start or finish.
inline int run(const QString& program, const QStringList& args, QByteArray* out = nullptr, int ms = 180000)
{
    const ReaderRun r = runReader(program, args, {}, ms);
    if (out)
        *out = r.out;
    return r.ok() ? 0 : (r.exitCode > 0 ? r.exitCode : -1);
}

namespace detail {

// The arguments of one conversion in the user profile folder `profile`, and
// the file it writes.
inline QStringList officeArgs(const QString& file, const QString& to, const QString& outDir, const QString& profile)
{
    return {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), to,
            QStringLiteral("--outdir"), outDir, file};
}
inline QString officeOutput(const QString& file, const QString& to, const QString& outDir)
{
    return QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + to.section(QLatin1Char(':'), 0, 0));
}

// The first conversion after the machine starts (or its temporary folder is
// emptied) is a small one of its own, made while no other test converts:
// LibreOffice's very first start sets itself up. How it ends does not
// matter; the conversions after it are tried twice.
inline void warmUpOffice(const QString& program)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString folder = OfficeSlot::lockFolder();
    const int fd = OfficeSlot::take(folder + QStringLiteral("/warm-up.lock"), LOCK_EX);
    const QString mark = folder + QStringLiteral("/warmed-up");
    if (!QFileInfo::exists(mark)) {
        const QString work = folder + QStringLiteral("/warm-up");
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        QFile text(work + QStringLiteral("/warm-up.txt"));
        if (text.open(QIODevice::WriteOnly))
            text.write("warm-up\n");
        text.close();
        const QString pdf = QStringLiteral("pdf");
        runOnce(program, officeArgs(text.fileName(), pdf, work, work + QStringLiteral("/profile")),
                officeOutput(text.fileName(), pdf, work), 180000);
        QDir(work).removeRecursively();
        QFile m(mark);
        if (m.open(QIODevice::WriteOnly))
            m.write("1\n");
    }
    if (fd >= 0)
        ::close(fd);
}

} // namespace detail

// Converts `file` with LibreOffice into `outDir` ("csv:...", "pdf", "txt:...")
// using the user profile folder `profile`. The converted file's path, or
// empty when LibreOffice failed twice (the test has then failed saying why).
inline QString convert(const QString& file, const QString& to, const QString& outDir, const QString& profile)
{
    const QString program = officeProgram();
    if (program.isEmpty()) {
        ADD_FAILURE() << "LibreOffice is not installed";
        return {};
    }
    detail::warmUpOffice(program);
    const detail::OfficeSlot slot(detail::officeSlots());
    QDir().mkpath(profile);
    QDir().mkpath(outDir);
    // An office that was ended leaves its profile's lock behind.
    const ReaderRun r = runReader(program, detail::officeArgs(file, to, outDir, profile),
                                  detail::officeOutput(file, to, outDir), 180000,
                                  [&] { QFile::remove(QDir(profile).filePath(QStringLiteral(".lock"))); });
    return r.ok() ? r.output : QString();
}

// The characters of the CJK radical blocks (U+2E80-U+2FDF) in a text, as
// "U+2F47 U+2ECB": a PDF whose text map names a radical for the ideograph
// the page shows reads 日期 as ⽇期.
inline QString radicalsIn(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            out += QStringLiteral("U+%1 ").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
    return out.trimmed();
}

// CJK radicals that a PDF's text map may give back for the ideographs that
// share their glyph (as a print queue's driver writes them; the program's
// own files name the ideographs): the Kangxi radicals fold by compatibility
// mapping, the supplement's simplified forms by this table.
inline QString foldRadicals(const QString& text)
{
    static const std::pair<char16_t, char16_t> supplement[] = {
        {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC8, 0x8BA0}, {0x2EC9, 0x8D1D}, {0x2ECB, 0x8F66},
        {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ED7, 0x96E8}, {0x2ED8, 0x9752}, {0x2ED9, 0x97E6},
        {0x2EDA, 0x9875}, {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF}, {0x2EDF, 0x98E0},
        {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F},
        {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEC, 0x9F50}, {0x2EEE, 0x9F7F}, {0x2EF0, 0x9F99},
        {0x2EF3, 0x9F9F}, {0x2E9F, 0x6BCD}, {0x2EA0, 0x6C11}};
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x2F00 && u <= 0x2FDF) {
            out += QString(c).normalized(QString::NormalizationForm_KC);
            continue;
        }
        bool mapped = false;
        for (const auto& [from, to] : supplement)
            if (u == from) {
                out += QChar(to);
                mapped = true;
                break;
            }
        if (!mapped)
            out += c;
    }
    return out;
}

// The text of each page of a PDF (pdftotext -layout), as a reader copies it.
inline QStringList pdfPages(const QString& pdf)
{
    QByteArray out;
    if (run(popplerTool("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                       pdf, QStringLiteral("-")},
            &out, 60000) != 0)
        return {};
    QStringList pages = QString::fromUtf8(out).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word of a PDF page's text and where it stands (points from the page's
// top left), as pdftotext -bbox gives it.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfWordPage {
    QSizeF size; // points
    std::vector<PdfWord> words;
    QString joined() const
    {
        QString out;
        for (const PdfWord& w : words)
            out += w.text;
        return out;
    }
};

// The words of every page of a PDF, each where it stands.
inline std::vector<PdfWordPage> pdfWordPages(const QString& pdf)
{
    QByteArray out;
    if (run(popplerTool("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                       QStringLiteral("-")},
            &out, 60000) != 0)
        return {};
    auto unescape = [](QString s) {
        s.replace(QLatin1String("&lt;"), QLatin1String("<"));
        s.replace(QLatin1String("&gt;"), QLatin1String(">"));
        s.replace(QLatin1String("&quot;"), QLatin1String("\""));
        s.replace(QLatin1String("&apos;"), QLatin1String("'"));
        s.replace(QLatin1String("&amp;"), QLatin1String("&"));
        return s;
    };
    std::vector<PdfWordPage> pages;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">(.*?)</word>"));
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (const auto w = word.match(line); w.hasMatch() && !pages.empty()) {
            const QPointF a(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF b(w.captured(3).toDouble(), w.captured(4).toDouble());
            pages.back().words.push_back({unescape(w.captured(5)), QRectF(a, b)});
        }
    }
    return pages;
}

// "Pages", "Page size" and the like of pdfinfo for page `page` (0: the file).
inline QString pdfInfo(const QString& pdf, const QString& key, int page = 0)
{
    QByteArray out;
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    if (run(popplerTool("pdfinfo"), args << pdf, &out, 60000) != 0)
        return {};
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        QString k = line.section(QLatin1Char(':'), 0, 0).trimmed();
        if (page > 0)
            k.remove(QRegularExpression(QStringLiteral("^Page\\s+\\d+\\s+")));
        if (k.compare(key, Qt::CaseInsensitive) == 0 || k.compare(QStringLiteral("Page ") + key, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char(':'), 1).trimmed();
    }
    return {};
}

// Page `page` of a PDF as poppler's pdftoppm draws it at `dpi`.
inline QImage pdfPageImage(const QString& pdf, int page, int dpi = 48)
{
    const QString stem = pdf + QStringLiteral(".page%1").arg(page);
    const QString n = QString::number(page);
    if (run(popplerTool("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                      QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-singlefile"),
                                      pdf, stem},
            nullptr, 60000) != 0)
        return {};
    QImage out(stem + QStringLiteral(".png"));
    QFile::remove(stem + QStringLiteral(".png"));
    return out;
}

// The pixels of an image within `tolerance` of `colour` in each channel.
inline int pixelsOf(const QImage& image, QColor colour, int tolerance = 6)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (std::abs(qRed(line[x]) - colour.red()) <= tolerance &&
                std::abs(qGreen(line[x]) - colour.green()) <= tolerance &&
                std::abs(qBlue(line[x]) - colour.blue()) <= tolerance)
                ++n;
    }
    return n;
}

// Whether page `page` of a PDF is wider than high.
inline bool pdfPageIsLandscape(const QString& pdf, int page)
{
    static const QRegularExpression dims(QStringLiteral("([\\d.]+)\\s*x\\s*([\\d.]+)"));
    const auto m = dims.match(pdfInfo(pdf, QStringLiteral("size"), page));
    const int rot = pdfInfo(pdf, QStringLiteral("rot"), page).toInt();
    const bool wide = m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
    return (rot % 180 == 0) ? wide : !wide;
}

// A line of pdftotext's layout as the clerk reads it: the single blank that
// the reader puts where Chinese meets Latin text inside one text is taken
// out, and the gaps between texts become one blank.
inline QString readLine(const QString& line)
{
    auto cjk = [](QChar c) { return c.unicode() >= 0x2E80 && c.unicode() <= 0x9FFF; };
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char(' ') && i > 0 && i + 1 < line.size() && line[i - 1] != QLatin1Char(' ') &&
            line[i + 1] != QLatin1Char(' ') && (cjk(line[i - 1]) != cjk(line[i + 1])))
            continue;
        out += c;
    }
    return out.simplified();
}

} // namespace officetest

#pragma once
// The real readers of what the program writes: LibreOffice (headless) for
// workbooks and documents, and poppler's pdftotext / pdfinfo for PDF pages.
// A reader that is missing or does not start fails the test in CI (CI=true);
// only a developer's run on a machine without it skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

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

inline QString popplerTool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Runs a program; its exit code, or -1 when it did not start or finish.
inline int run(const QString& program, const QStringList& args, QByteArray* out = nullptr, int ms = 180000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return -1;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Converts `file` with LibreOffice into `outDir` ("csv:...", "pdf", "txt:...").
// The converted file's path, or empty when the reader failed.
inline QString convert(const QString& file, const QString& to, const QString& outDir, const QString& profile)
{
    const QString program = officeProgram();
    if (program.isEmpty())
        return {};
    QDir().mkpath(profile);
    const int rc = run(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                 QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"), outDir, file});
    const QString ext = to.section(QLatin1Char(':'), 0, 0);
    const QString target = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + ext);
    return rc == 0 && QFileInfo::exists(target) ? target : QString();
}

// CJK radicals that a PDF's text map may give back for the ideographs that
// share their glyph: the Kangxi radicals fold by compatibility mapping, the
// supplement's simplified forms by this table.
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

// The text of each page of a PDF (pdftotext -layout), radicals folded.
inline QStringList pdfPages(const QString& pdf)
{
    QByteArray out;
    if (run(popplerTool("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                       pdf, QStringLiteral("-")},
            &out, 60000) != 0)
        return {};
    QStringList pages = foldRadicals(QString::fromUtf8(out)).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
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

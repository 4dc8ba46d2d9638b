// A real spreadsheet program opens the workbook: LibreOffice converts it to
// PDF (and to CSV, whose text shows the rows). Skipped where LibreOffice is
// not installed.
#include "export_fixture.h"

#include "base/export/f_export_excel.h"

#include <QProcess>
#include <QStandardPaths>

using namespace exporttest;

namespace {

QString office()
{
    for (const char* name : {"libreoffice", "soffice"})
        if (const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name)); !p.isEmpty())
            return p;
    return {};
}

bool convert(const QString& program, const QString& profile, const QString& file, const QString& to,
             const QString& outDir)
{
    QProcess p;
    p.start(program, {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"), outDir, file});
    return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class LibreOffice : public ExportTest {};

TEST_F(LibreOffice, OpensTheWorkbookAndShowsTheRows)
{
    const QString program = office();
    if (program.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    auto grid = makeGrid();
    const QString book = path(QStringLiteral("cars.xlsx"));
    ASSERT_EQ(base::uf_save_dw_as_excel(*grid, book), 1);
    const QString profile = path(QStringLiteral("profile"));
    ASSERT_TRUE(convert(program, profile, book, QStringLiteral("pdf"), dir.path()));
    const QByteArray pdf = readAll(path(QStringLiteral("cars.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    ASSERT_TRUE(convert(program, profile, book, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), dir.path()));
    const QString csv = QString::fromUtf8(readAll(path(QStringLiteral("cars.csv"))));
    EXPECT_TRUE(csv.contains(QStringLiteral("鄂A10001"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("第二车队")));
    EXPECT_TRUE(csv.contains(QStringLiteral("007")));
    EXPECT_FALSE(csv.contains(QStringLiteral("鄂A10002")));
}

} // namespace

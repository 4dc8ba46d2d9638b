// ImportString and ImportFile: tab-separated and CSV text, file encodings.
#include "store_fixture.h"

#include "runtime/gbk.h"

#include <QFile>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Returns void because ASSERT_TRUE returns from the enclosing function without a value. A failed
// open therefore ends only this helper, and the calling test runs on. The QFile destructor flushes
// and closes the file, so the bytes are on disk before ImportFile reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(StoreImport, TabSeparatedRowsAreAppendedAsNewModified)
{
    auto ds = carStore();
    ds->InsertRow(0);
    ds->SetItem(1, "cp", Value("已有"));
    // Clears the status of the row set by hand, so that the ModifiedCount of 2 at the end can come
    // from the imported rows alone.
    ds->ResetUpdate();
    const QString text = QStringLiteral("1\t鄂A1\t张三\t120.5\t2024-03-01 08:30:00\t可用\r\n"
                                        "2\t鄂A2\t\t\t\t停运\r\n");
    ASSERT_EQ(ds->ImportString(text), 2);
    ASSERT_EQ(ds->RowCount(), 3);
    EXPECT_EQ(ds->GetItemString(1, "cp"), QStringLiteral("已有"));
    EXPECT_EQ(ds->GetItemString(2, "车主"), QStringLiteral("张三"));
    EXPECT_EQ(ds->GetItemDecimal(2, "je"), Decimal::parse("120.5").value());
    EXPECT_EQ(ds->GetItemDateTime(2, "rq"), makeDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    EXPECT_EQ(ds->GetItemStatus(2, 0), ItemStatus::NewModified);
    EXPECT_EQ(ds->GetItemStatus(2, "cp"), ItemStatus::DataModified);
    // Empty fields of number and date columns are null; of text columns empty.
    EXPECT_TRUE(ds->IsItemNull(3, "je"));
    EXPECT_TRUE(ds->IsItemNull(3, "rq"));
    EXPECT_EQ(ds->GetItemString(3, "zt"), QStringLiteral("停运"));
    EXPECT_EQ(ds->ModifiedCount(), 2);
}

TEST(StoreImport, RowAndColumnRangesAndTheTargetColumn)
{
    auto ds = carStore();
    // A heading line skipped with the start row; fields 2..3 into columns cp, 车主.
    const QString text = QStringLiteral("编号\t车牌\t车主\t多余\n9\t鄂B1\t李四\tx\n8\t鄂B2\t王五\ty\n7\t鄂B3\t赵六\tz\n");
    // The arguments are start row, end row, start column, end column and target column. The
    // heading counts as row 1, so rows 2 to 3 are 鄂B1 and 鄂B2, and 鄂B3 on row 4 stays out. Field 4
    // (x, y) lies past the end column.
    ASSERT_EQ(ds->ImportString(text, 2, 3, 2, 3, 2), 2);
    EXPECT_EQ(ds->RowCount(), 2);
    EXPECT_TRUE(ds->IsItemNull(1, "id"));
    EXPECT_EQ(ds->GetItemString(1, "cp"), QStringLiteral("鄂B1"));
    EXPECT_EQ(ds->GetItemString(2, "车主"), QStringLiteral("王五"));
    EXPECT_TRUE(ds->IsItemNull(2, "je"));
    // Fields beyond the last column are ignored.
    ASSERT_EQ(ds->ImportString(QStringLiteral("鄂C1\t甲\t1\t2024-01-01\t可用\t多\t余\n"), 1, -1, 1, -1, 2), 1);
    // The five fields from 鄂C1 to 可用 fill columns 2 to 6, so 多 and 余 would need columns 7 and 8.
    // The row is number 3 because a further import appends.
    EXPECT_EQ(ds->GetItemString(3, "zt"), QStringLiteral("可用"));
}

TEST(StoreImport, RefusedImportsChangeNothing)
{
    auto ds = carStore();
    // The end column is not part of a case: the loop passes -1, no upper limit, for each.
    struct Case {
        QString text;
        long startRow, endRow;
        int startCol, dwStartCol;
        long rc;
    };
    const Case cases[] = {
        {QString(), 1, -1, 1, 1, -1},                                  // no rows
        {QStringLiteral("1\ta\n"), 5, -1, 1, 1, -1},                   // start beyond the rows
        {QStringLiteral("1\ta\n"), 0, -1, 1, 1, -3},                   // bad arguments
        {QStringLiteral("1\ta\n"), 2, 1, 1, 1, -3},
        {QStringLiteral("1\ta\n"), 1, -1, 1, 99, -3},
        // The second row's je is no number: the whole import is refused.
        {QStringLiteral("1\t鄂A\t甲\t5\n2\t鄂B\t乙\t五块\n"), 1, -1, 1, 1, -4},
        {QStringLiteral("1\t鄂A\t甲\t5\t2024-13-45\n"), 1, -1, 1, 1, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ds->ImportString(c.text, c.startRow, c.endRow, c.startCol, -1, c.dwStartCol), c.rc)
            << c.text.toStdString();
        // All cases share one store, so a row left behind by any of them shows up here. In the 五块
        // case the valid first row must not remain either.
        EXPECT_EQ(ds->RowCount(), 0);
    }
    EXPECT_EQ(ds->ImportString(SaveAsType::XML, QStringLiteral("<a/>")), -3);
    // Create was never called on this store, so it has no columns to import into.
    DataStore none;
    EXPECT_EQ(none.ImportString(QStringLiteral("1\n")), -3);
}

TEST(StoreImport, CsvWithQuotedFields)
{
    auto ds = carStore();
    const QString csv = QStringLiteral("1,\"鄂A,1\",\"张\"\"三\"\"\",10\n"
                                       "2,鄂A2,\"两行\r\n文字\",20\n");
    // Three lines of text give two rows, since the line break inside the quotes belongs to the
    // field.
    ASSERT_EQ(ds->ImportString(SaveAsType::CSV, csv), 2);
    EXPECT_EQ(ds->GetItemString(1, "cp"), QStringLiteral("鄂A,1"));
    EXPECT_EQ(ds->GetItemString(1, "车主"), QStringLiteral("张\"三\""));
    EXPECT_EQ(ds->GetItemString(2, "车主"), QStringLiteral("两行\r\n文字"));
    EXPECT_EQ(ds->GetItemNumber(2, "je"), 20.0);
}

TEST(StoreImport, FilesInUtf8AndGbk)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("1\t鄂A10001\t张三丰\t88.8\n2\t湘B2\t欧阳修\t\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // ImportFile receives nothing but the path, so the encoding has to be found from the bytes. A
    // byte order mark left in the text would stand before the 1 meant for the numeric id.
    const Case cases[] = {
        {"utf8.txt", text.toUtf8()},
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"gbk.txt", toGbk(text)},
        {"gbk.csv", toGbk(QString(text).replace(QLatin1Char('\t'), QLatin1Char(',')))},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        // A new store for each file keeps the imported rows at numbers 1 and 2.
        auto ds = carStore();
        ASSERT_EQ(ds->ImportFile(path), 2) << c.name;
        EXPECT_EQ(ds->GetItemString(1, "cp"), QStringLiteral("鄂A10001")) << c.name;
        EXPECT_EQ(ds->GetItemString(2, "车主"), QStringLiteral("欧阳修")) << c.name;
        EXPECT_EQ(ds->GetItemDecimal(1, "je"), Decimal::parse("88.8").value()) << c.name;
    }
    auto ds = carStore();
    EXPECT_EQ(ds->ImportFile(dir.filePath(QStringLiteral("missing.txt"))), -5);
    // The content would import as tab-separated text; the extension alone causes the -8.
    writeFile(dir.filePath(QStringLiteral("x.doc")), "1\t2\n");
    EXPECT_EQ(ds->ImportFile(dir.filePath(QStringLiteral("x.doc"))), -8);
    EXPECT_EQ(ds->RowCount(), 0);
}

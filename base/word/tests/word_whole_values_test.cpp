// Word carries every value whole: a name, a remark, a plate, a document
// number or a date-time in a box of one line too narrow for it is written
// to the document to its last character, and the word processor lays it
// out on that one line of its box, over no other row; a remark of two lines
// stands on two lines inside the box.
#include "word_fixture.h"
#include "word_lines.h"

#include "base/word/nvo_dwtoword.h"

using namespace exporttest;
using namespace wordtest;

namespace {

// Pixels; three rows of 24, each box a little lower than its row. The
// widths are those of the lists: a name or a remark wider than its column,
// a plate and a document number just wider than theirs, a date-time, an
// amount that fits.
const char* kSyntax =
    "release 9;\n"
    "datawindow(units=1 processing=1 color=16777215 print.margin.top=20 print.margin.left=30 "
    "print.margin.bottom=20 print.margin.right=30 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=24 )\n"
    "table(column=(type=char(60) name=unit dbname=\"unit\" ) column=(type=char(20) name=cp dbname=\"cp\" ) "
    "column=(type=char(20) name=yw_code dbname=\"yw_code\" ) column=(type=datetime name=yw_date dbname=\"yw_date\" ) "
    "column=(type=char(40) name=driver dbname=\"driver\" ) column=(type=decimal(2) name=je dbname=\"je\" ) )\n"
    "column(band=detail id=1 x=\"4\" y=\"2\" height=\"20\" width=\"90\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"0\" alignment=\"0\" format=\"[general]\" name=unit )\n"
    "column(band=detail id=2 x=\"100\" y=\"2\" height=\"20\" width=\"56\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"0\" alignment=\"0\" format=\"[general]\" name=cp )\n"
    "column(band=detail id=3 x=\"162\" y=\"2\" height=\"20\" width=\"100\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"0\" alignment=\"0\" format=\"[general]\" name=yw_code )\n"
    "column(band=detail id=4 x=\"268\" y=\"2\" height=\"20\" width=\"96\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"0\" alignment=\"2\" format=\"yyyy-mm-dd hh:mm:ss\" name=yw_date )\n"
    "column(band=detail id=5 x=\"370\" y=\"2\" height=\"20\" width=\"40\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"2\" alignment=\"2\" format=\"[general]\" name=driver )\n"
    "column(band=detail id=6 x=\"416\" y=\"2\" height=\"20\" width=\"80\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"0\" alignment=\"1\" format=\"#,##0.00\" name=je )\n";

struct Row {
    const char* unit;
    const char* cp;
    const char* code;
    QDateTime when;
    const char* driver;
    const char* amount;
};

std::vector<Row> rows()
{
    return {{"武汉市汽车运输总公司第一车队", "鄂A12345挂", "CC271231000000001", QDateTime(QDate(2027, 12, 31), QTime(23, 58, 58)),
             "欧阳长江", "1234.50"},
            {"湖北省十堰市茅箭区东风大道汽车配件城", "京A1234学", "CC271231000000002",
             QDateTime(QDate(2027, 1, 2), QTime(8, 5, 9)), "司马相如", "0.05"},
            {"孝感市长途客运站\n二号窗口", "鄂A10001", "CC271231000000065", QDateTime(QDate(2026, 6, 30), QTime(12, 0, 0)),
             "王五", "99.00"}};
}

std::unique_ptr<rt::dw::DataStore> makeList()
{
    auto ds = std::make_unique<rt::dw::DataStore>();
    EXPECT_EQ(ds->Create(QString::fromUtf8(kSyntax)), QString());
    for (const Row& r : rows()) {
        const long n = ds->InsertRow(0);
        ds->SetItem(n, "unit", rt::Value(QString::fromUtf8(r.unit)));
        ds->SetItem(n, "cp", rt::Value(QString::fromUtf8(r.cp)));
        ds->SetItem(n, "yw_code", rt::Value(QString::fromUtf8(r.code)));
        ds->SetItem(n, "yw_date", rt::Value(r.when));
        ds->SetItem(n, "driver", rt::Value(QString::fromUtf8(r.driver)));
        ds->SetItem(n, "je", rt::Value(*rt::Decimal::parse(QString::fromLatin1(r.amount))));
    }
    return ds;
}

class WordWholeValues : public ExportTest {};

TEST_F(WordWholeValues, EveryValueIsInTheDocumentWholeOnOneLineOfItsBox)
{
    auto ds = makeList();
    const QString file = path(QStringLiteral("出车登记.docx"));
    answerFileDialog(file);
    ASSERT_EQ(base::f_export_word(*ds), 1) << messages().join(QLatin1Char('\n')).toStdString();

    // The document's text of every box is the value as the list shows it,
    // to its last character.
    const Content doc = readDocx(file);
    std::vector<QString> want;
    const QStringList names{"unit", "cp", "yw_code", "yw_date", "driver", "je"};
    for (const QString& name : names) // object by object, row by row
        for (int row = 1; row <= static_cast<int>(rows().size()); ++row)
            want.push_back(base::nvo_dwtoword::uf_getvalue(*ds, row, name));
    EXPECT_EQ(want[0], QStringLiteral("武汉市汽车运输总公司第一车队"));
    EXPECT_EQ(want[2], QStringLiteral("孝感市长途客运站\n二号窗口"));
    EXPECT_EQ(want[9], QStringLiteral("2027-12-31 23:58:58"));
    EXPECT_EQ(want[15], QStringLiteral("1,234.50"));
    std::vector<QString> texts;
    for (const Box& b : doc.boxes)
        if (b.kind == QLatin1String("rect"))
            texts.push_back(b.text);
    ASSERT_EQ(texts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(texts[i], want[i]) << "box " << i;
    // Word is told to keep each of them on its one line.
    for (const Box& b : doc.boxes)
        EXPECT_TRUE(b.kind != QLatin1String("rect") || b.style.contains(QLatin1String("mso-wrap-style:none")))
            << b.text.toStdString();

    // The word processor lays each value out on one line of its box.
    const int checked = expectWholeInItsBox(file, doc, dir.path(), path(QStringLiteral("office-profile")));
    EXPECT_TRUE(checked == 0 || checked == static_cast<int>(want.size())) << checked;
}

} // namespace

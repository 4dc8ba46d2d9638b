// SaveAs in every format, each read back: text and CSV through ImportString,
// SQL executed into an empty table, the workbook unzipped, the dBASE file
// parsed, the report file loaded as a data object.
#include "store_fixture.h"

#include "runtime/gbk.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <zip.h>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Four vehicles with what exports find hard: Chinese text, separators,
// quotes, line breaks, markup, an apostrophe, nulls, negative decimals.
std::unique_ptr<DataStore> exportStore(CarDb* db = nullptr)
{
    auto ds = carStore(db);
    // A null pointer in cp, je or zt and an invalid QDateTime in rq stand for a database null; the
    // loop below turns them into typed nulls.
    struct Row {
        long long id;
        const char* cp;
        const char* owner;
        const char* je;
        QDateTime rq;
        const char* zt;
    };
    const Row rows[] = {
        {1, "鄂A10001", "张三", "120.50", makeDateTime(QDate(2024, 3, 1), QTime(8, 30)), "可用"},
        {2, "湘B\"2", "李\"四, 五\t六", "-3.25", QDateTime(), "停运"},
        {3, "鄂C<3>", "第一行\n第二行 & <b>", "0", makeDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "可用"},
        {4, nullptr, "O'Neil", nullptr, QDateTime(), nullptr},
    };
    for (const Row& r : rows) {
        const long n = ds->InsertRow(0);
        ds->SetItem(n, "id", Value(r.id));
        ds->SetItem(n, "cp", r.cp ? Value(r.cp) : Value::null(Type::String));
        ds->SetItem(n, "车主", Value(r.owner));
        // The amount is parsed from text, not from a double, so 120.50 is exact and keeps its two
        // decimals, which the HTML test looks for.
        ds->SetItem(n, "je", r.je ? Value(Decimal::parse(QString::fromLatin1(r.je)).value()) : Value::null(Type::Decimal));
        ds->SetItem(n, "rq", r.rq.isValid() ? Value(r.rq) : Value::null(Type::DateTime));
        ds->SetItem(n, "zt", r.zt ? Value(r.zt) : Value::null(Type::String));
    }
    return ds;
}

// The same values, cell by cell. Text formats have no null text: an empty
// text stands for it.
void expectSameRows(const DataStore& a, const DataStore& b, bool nullTextIsEmpty, const char* what)
{
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on. Without equal
    // row counts the loop could ask b for rows it does not have.
    ASSERT_EQ(a.RowCount(), b.RowCount()) << what;
    for (long r = 1; r <= a.RowCount(); ++r)
        for (int c = 1; c <= a.columnCountOf(); ++c) {
            const Value x = a.GetItemValue(r, c), y = b.GetItemValue(r, c);
            // Only text columns are compared loosely. Row 4 has a null plate that may come back as
            // an empty text, but its null amount and date must come back as nulls and go through
            // the strict comparison below.
            if (nullTextIsEmpty && a.columnTypeOf(c) == Type::String && (x.isNull() || y.isNull())) {
                EXPECT_EQ(x.toString(), y.toString()) << what << " row " << r << " col " << c;
                continue;
            }
            EXPECT_EQ(x, y) << what << " row " << r << " col " << c << ": " << x.toString().toStdString() << " / "
                                << y.toString().toStdString();
        }
}

// A file that cannot be opened gives an empty array, so the caller sees it as a difference in
// content or size.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the unpacked content of one entry. A missing archive, a missing entry and an empty entry
// all give an empty array, which sheetCells relies on for the optional string table.
QByteArray zipEntry(const QString& path, const char* name)
{
    int err = 0;
    // libzip takes the path as bytes, so a name such as 车辆.xlsx has to be put into the file
    // system's encoding first.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, name, 0);
        if (f) {
            // st.size is the unpacked size, and the buffer must have that length before zip_fread
            // writes into it.
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// "B3" -> (3, 2)
std::pair<int, int> cellRef(const QString& ref)
{
    // Column letters are digits in base 26 with A as 1 and no zero: "AA5" gives 1, then 1 * 26 + 1
    // = 27, and the rest of the text is row 5. The letters must be capitals.
    int col = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter())
        col = col * 26 + (ref[i++].unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

// The cells of the first sheet as text: strings (shared or inline) and numbers.
std::map<std::pair<int, int>, QString> sheetCells(const QString& path)
{
    // Cells refer to shared strings by position, so the list needs one entry for each si element,
    // in file order, even where the text is empty.
    QStringList shared;
    const QByteArray sst = zipEntry(path, "xl/sharedStrings.xml");
    // The part may be absent when a workbook keeps its texts inline; the cells are then read with
    // an empty list.
    if (!sst.isEmpty()) {
        QXmlStreamReader x(sst);
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                // One string may be split into several t runs, which are joined here.
                // readElementText stops at the end of t, so the closing si still reaches the
                // branch below.
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                shared << cur;
                inSi = false;
            }
        }
    }
    std::map<std::pair<int, int>, QString> cells;
    QXmlStreamReader x(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // The position and type come with the start of c and are kept until its v or t child arrives.
    // A cell with neither child gets no entry in the map, which is how callers tell an empty cell.
    std::pair<int, int> at;
    QString type;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            at = cellRef(x.attributes().value(QStringLiteral("r")).toString());
            type = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.name() == u"v") {
            const QString v = x.readElementText();
            // With type "s" the v element holds an index into the shared strings, not the text.
            // value() gives an empty string for an index outside the list instead of failing.
            cells[at] = type == u"s" ? shared.value(v.toInt()) : v;
        } else if (x.name() == u"t") {
            cells[at] += x.readElementText(); // inline string
        }
    }
    return cells;
}

} // namespace

TEST(StoreSaveAs, TextAndCsvReadBackThroughImportString)
{
    auto ds = exportStore();
    struct Case {
        SaveAsType type;
        bool headings;
        TextEncoding enc;
    };
    // Both formats run with and without headings and in both encodings, though not in every
    // combination.
    const Case cases[] = {
        {SaveAsType::Text, true, TextEncoding::UTF8},  {SaveAsType::Text, false, TextEncoding::UTF8},
        {SaveAsType::Text, true, TextEncoding::GBK},   {SaveAsType::CSV, true, TextEncoding::UTF8},
        {SaveAsType::CSV, false, TextEncoding::GBK},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(int(c.type)) + (c.headings ? " headings " : " bare ") + std::to_string(int(c.enc));
        QByteArray bytes;
        ASSERT_EQ(ds->SaveAsBytes(bytes, c.type, c.headings, c.enc), 1) << what;
        const QString text = c.enc == TextEncoding::GBK ? fromGbk(bytes) : QString::fromUtf8(bytes);
        // Chinese text is intact in the chosen encoding.
        EXPECT_TRUE(text.contains(QStringLiteral("鄂A10001"))) << what;
        if (c.enc == TextEncoding::GBK) {
            EXPECT_TRUE(bytes.contains(toGbk(QStringLiteral("张三")))) << what;
        }
        const QChar sep = c.type == SaveAsType::CSV ? QLatin1Char(',') : QLatin1Char('\t');
        if (c.headings) {
            EXPECT_TRUE(text.startsWith(QStringList({"id", "cp", "车主", "je", "rq", "zt"}).join(sep) + QStringLiteral("\r\n")))
                << what;
        }
        auto back = carStore();
        // The last argument is the line to start at, so 2 skips the headings. The owner in row 3
        // contains a line break and the one in row 2 a tab, a comma and a quote; a result of 4
        // shows that none of them splits a row.
        ASSERT_EQ(back->ImportString(c.type, text, c.headings ? 2 : 1), 4) << what;
        expectSameRows(*ds, *back, true, what.c_str());
    }
}

TEST(StoreSaveAs, FilesInUtf8AndGbkReadBackThroughImportFile)
{
    auto ds = exportStore();
    QTemporaryDir dir;
    // The GBK pass uses the same two file names as the UTF-8 pass, so SaveAs also has to replace
    // an existing file.
    for (TextEncoding enc : {TextEncoding::UTF8, TextEncoding::GBK}) {
        for (const char* name : {"out.txt", "out.csv"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            const SaveAsType type = QString::fromLatin1(name).endsWith(u"csv") ? SaveAsType::CSV : SaveAsType::Text;
            // Saved without headings, because ImportFile below is called without a starting line
            // and would otherwise meet the headings as data.
            ASSERT_EQ(ds->SaveAs(path, type, false, enc), 1);
            QByteArray expected;
            ds->SaveAsBytes(expected, type, false, enc);
            EXPECT_EQ(readFile(path), expected);
            auto back = carStore();
            // Only the path is passed: ImportFile is told neither the format nor the encoding.
            ASSERT_EQ(back->ImportFile(path), 4) << name;
            expectSameRows(*ds, *back, true, name);
        }
    }
    // A path that cannot be written fails without leaving a file.
    EXPECT_EQ(ds->SaveAs(dir.filePath(QStringLiteral("no/such/dir/x.txt")), SaveAsType::Text), -1);
    EXPECT_EQ(ds->SaveAs(QString(), SaveAsType::Text), -1);
}

TEST(StoreSaveAs, HtmlTableAndXmlCarryEveryCellEscaped)
{
    auto ds = exportStore();
    QByteArray html;
    ASSERT_EQ(ds->SaveAsBytes(html, SaveAsType::HTMLTable), 1);
    const QString h = QString::fromUtf8(html);
    EXPECT_TRUE(h.contains(QStringLiteral("charset=UTF-8")));
    // The match is lazy, so it ends at the nearest closing tag, and the dot crosses line breaks,
    // so a row may spread over several lines.
    static const QRegularExpression rowRe(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    // This is applied to the inside of a row only; over the whole page the pattern would also take
    // a thead tag for a cell. It finds the right cell ends because markup in the values is
    // escaped.
    static const QRegularExpression cellRe(QStringLiteral("<t[hd][^>]*>(.*?)</t[hd]>"), QRegularExpression::DotMatchesEverythingOption);
    QList<QStringList> table;
    for (auto m = rowRe.globalMatch(h); m.hasNext();) {
        QStringList cells;
        const QString row = m.next().captured(1);
        for (auto c = cellRe.globalMatch(row); c.hasNext();)
            cells << c.next().captured(1);
        table << cells;
    }
    // One heading row and four data rows, so table[n] is row n of the store.
    ASSERT_EQ(table.size(), 5);
    EXPECT_EQ(table[0].mid(0, 3), QStringList({"编号", "车牌号码", "车主姓名"})); // the heading texts
    EXPECT_EQ(table[1], QStringList({"1", "鄂A10001", "张三", "120.50", "2024-03-01 08:30:00", "可用"}));
    EXPECT_EQ(table[3][1], QStringLiteral("鄂C&lt;3&gt;"));
    // The line break in the value becomes a real br tag, while the ampersand and the angle
    // brackets that were part of the text are escaped.
    EXPECT_EQ(table[3][2], QStringLiteral("第一行<br>第二行 &amp; &lt;b&gt;"));
    EXPECT_EQ(table[4][3], QString());

    QByteArray xmlBytes;
    ASSERT_EQ(ds->SaveAsBytes(xmlBytes, SaveAsType::XML, true, TextEncoding::GBK), 1);
    QXmlStreamReader x(xmlBytes); // the declaration names GBK
    QList<std::map<QString, QString>> rows;
    // Depth 1 is the root, 2 a row and 3 a column. Text at other depths is white space between
    // elements and is passed over.
    int depth = 0;
    QString column;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            if (depth == 2)
                rows.append(std::map<QString, QString>());
            else if (depth == 3)
                column = x.name().toString();
        } else if (x.isCharacters() && depth == 3) {
            // The reader may deliver one text in several pieces, for instance around an entity, so
            // they are appended.
            rows.back()[column] += x.text().toString();
        } else if (x.isEndElement()) {
            // An element without text sends no characters. Its entry is made here, so that an
            // empty value differs from a null, which has no element. This must run before depth
            // goes down.
            if (depth == 3 && !rows.back().count(column))
                rows.back()[column] = QString();
            --depth;
        }
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][QStringLiteral("车主")], QStringLiteral("张三"));
    EXPECT_EQ(rows[1][QStringLiteral("车主")], QStringLiteral("李\"四, 五\t六"));
    EXPECT_EQ(rows[2][QStringLiteral("车主")], QStringLiteral("第一行\n第二行 & <b>"));
    EXPECT_EQ(rows[1][QStringLiteral("je")], QStringLiteral("-3.25"));
    // A null has no element; so the last row has no cp, je, rq or zt.
    EXPECT_EQ(rows[3].count(QStringLiteral("cp")), 0u);
    EXPECT_EQ(rows[3].count(QStringLiteral("je")), 0u);
    EXPECT_EQ(rows[3][QStringLiteral("车主")], QStringLiteral("O'Neil"));
}

TEST(StoreSaveAs, SqlInsertStatementsRebuildTheTable)
{
    auto ds = exportStore();
    QByteArray bytes;
    ASSERT_EQ(ds->SaveAsBytes(bytes, SaveAsType::SQLInsert), 1);
    const QString sql = QString::fromUtf8(bytes);
    // Splitting takes the statement's end off all four pieces, so " )" is put back before each is
    // executed. The whole ending serves as separator because a line break alone also occurs inside
    // the owner of row 3. The empty piece after the last statement is skipped.
    QStringList statements = sql.split(QStringLiteral(" ) ;\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(statements[0].startsWith(QStringLiteral("INSERT INTO t_car ( id, cp, 车主, je, rq, zt ) VALUES (")));

    CarDb db;
    // The fixture's own cars go first; their rows would otherwise be counted with the exported
    // ones or clash with them.
    db.exec("DELETE FROM t_car");
    for (const QString& st : statements)
        ASSERT_EQ(db.trans.ExecuteImmediate(st + QStringLiteral(" )")), 0) << db.trans.SQLErrText.toStdString();
    db.trans.Commit();
    auto back = carStore(&db);
    ASSERT_EQ(back->Retrieve("%"), 3);          // like '%' leaves out the null plate
    // The select list keeps the order of the store's columns, and sorting by id gives the order of
    // export, as the rows are compared by position.
    back->SetSQLSelect(QStringLiteral("SELECT id, cp, 车主, je, rq, zt FROM t_car ORDER BY id"));
    ASSERT_EQ(back->Retrieve(), 4);
    // SQL can write a null as such, so here a null text must come back as null and not as an empty
    // one.
    expectSameRows(*ds, *back, false, "sql");
}

TEST(StoreSaveAs, ExcelWorkbookHoldsHeadingsTextNumbersAndDates)
{
    auto ds = exportStore();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("车辆.xlsx"));
    ASSERT_EQ(ds->SaveAs(path, SaveAsType::XLSX), 1);
    const auto cells = sheetCells(path);
    ASSERT_FALSE(cells.empty());
    auto at = [&](int row, int col) {
        auto it = cells.find({row, col});
        return it == cells.end() ? QStringLiteral("<none>") : it->second;
    };
    // The headings take sheet row 1, so row n of the store is at sheet row n + 1: the null plate
    // of row 4 is looked for at (5, 2).
    EXPECT_EQ(at(1, 2), QStringLiteral("车牌号码"));
    EXPECT_EQ(at(1, 3), QStringLiteral("车主姓名"));
    EXPECT_EQ(at(2, 1), QStringLiteral("1"));
    EXPECT_EQ(at(2, 2), QStringLiteral("鄂A10001"));
    // Numbers are compared by value, since the sheet may write the amount as 120.5 or 120.50.
    EXPECT_EQ(at(2, 4).toDouble(), 120.5);
    // 2024-03-01 08:30 as Excel's day number and fraction of the day.
    EXPECT_NEAR(at(2, 5).toDouble(), 45352.0 + 8.5 / 24, 1e-9);
    EXPECT_EQ(at(3, 3), QStringLiteral("李\"四, 五\t六"));
    EXPECT_EQ(at(3, 4).toDouble(), -3.25);
    EXPECT_EQ(at(4, 3), QStringLiteral("第一行\n第二行 & <b>"));
    EXPECT_EQ(at(5, 2), QStringLiteral("<none>"));   // nulls leave the cell empty
    EXPECT_EQ(at(5, 3), QStringLiteral("O'Neil"));
    EXPECT_EQ(at(6, 1), QStringLiteral("<none>"));

    // Without headings the rows start at the top; the bytes form is the same workbook.
    QByteArray bytes;
    ASSERT_EQ(ds->SaveAsBytes(bytes, SaveAsType::XLSX, false), 1);
    const QString bare = dir.filePath(QStringLiteral("bare.xlsx"));
    QFile f(bare);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes QFile's buffer; libzip opens the file by name and would otherwise find it
    // incomplete.
    f.close();
    EXPECT_EQ(sheetCells(bare)[std::make_pair(1, 2)], QStringLiteral("鄂A10001"));
}

TEST(StoreSaveAs, DbaseFileHeaderAndRecordsReadBack)
{
    auto ds = exportStore();
    QTemporaryDir dir;
    for (TextEncoding enc : {TextEncoding::GBK, TextEncoding::UTF8}) {
        const QString path = dir.filePath(enc == TextEncoding::GBK ? QStringLiteral("gbk.dbf") : QStringLiteral("utf8.dbf"));
        ASSERT_EQ(ds->SaveAs(path, SaveAsType::dBASE3, true, enc), 1);
        const QByteArray b = readFile(path);
        // The fixed part of the header is 32 bytes; the fields read below through p need at least
        // that much.
        ASSERT_GT(b.size(), 32);
        const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
        EXPECT_EQ(p[0], 0x03);
        std::uint32_t records;
        // The count is stored low byte first at no promised alignment, so it is copied instead of
        // read through a cast pointer. The copy takes the bytes in the machine's own order, which
        // suits little-endian machines.
        std::memcpy(&records, p + 4, 4);
        EXPECT_EQ(records, 4u);
        const int headerLen = p[8] | (p[9] << 8), recordLen = p[10] | (p[11] << 8);
        // The fixed header, six field descriptors of 32 bytes and one end mark: 32 + 192 + 1 =
        // 225.
        EXPECT_EQ(headerLen, 32 + 32 * 6 + 1);
        EXPECT_EQ(p[headerLen - 1], 0x0D);
        // After the four records comes one closing byte.
        EXPECT_EQ(b.size(), headerLen + 4 * recordLen + 1);
        EXPECT_EQ(p[29], enc == TextEncoding::GBK ? 0x7A : 0x00);
        QStringList names;
        QByteArray types;
        // Starts at 1 for the deletion flag that stands before the fields of a record; with the
        // six field widths it must add up to the record length in the header.
        int width = 1;
        for (int i = 0; i < 6; ++i) {
            const char* fd = b.constData() + 32 + 32 * i;
            // A name has 11 bytes and is filled up with zeros. The bounded length keeps a name
            // that uses them all from running into the type letter behind it.
            const QByteArray raw(fd, int(qstrnlen(fd, 11)));
            names << (enc == TextEncoding::GBK ? fromGbk(raw) : QString::fromUtf8(raw));
            types += fd[11];
            // The width is one unsigned byte; where char is signed, a width over 127 would
            // otherwise count as negative.
            width += static_cast<unsigned char>(fd[16]);
        }
        EXPECT_EQ(names, QStringList({"id", "cp", "车主", "je", "rq", "zt"}));
        EXPECT_EQ(types, QByteArray("NCCNCC")); // datetimes go as text
        EXPECT_EQ(width, recordLen);
        // The first record holds the plate in the file's encoding.
        const QByteArray rec1 = b.mid(headerLen, recordLen);
        // A space in the flag byte marks a record that is not deleted.
        EXPECT_EQ(rec1[0], ' ');
        EXPECT_TRUE(rec1.contains(enc == TextEncoding::GBK ? toGbk(QStringLiteral("鄂A10001")) : QByteArray("鄂A10001")));

        auto back = carStore();
        ASSERT_EQ(back->ImportFile(path), 4);
        expectSameRows(*ds, *back, true, "dbf");
    }
}

TEST(StoreSaveAs, ReportFileIsTheFullStateAndLoadsAsDataObject)
{
    CarDb db;
    auto ds = carStore(&db);
    ASSERT_EQ(ds->Retrieve("%"), 3);
    // This car becomes row 1 once the line below deletes the first. Together the three calls leave
    // a changed, a deleted and a new row, so the file has to carry more than plain values.
    ds->SetItem(2, "车主", Value("改了"));
    ds->DeleteRow(1);
    ds->SetItem(ds->InsertRow(0), "cp", Value("鄂H8"));
    ds->Modify(QStringLiteral("datawindow.print.orientation=2"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("报表.psr"));
    ASSERT_EQ(ds->SaveAs(path, SaveAsType::PSR), 1);
    QByteArray state;
    ds->GetFullState(state);
    EXPECT_EQ(readFile(path), state);

    DataStore loaded;
    // A path in place of an object name loads the saved file, rows included. The store has had no
    // Create and no connection, so the definition comes from the file too.
    ASSERT_EQ(loaded.DataObject(path), 1);
    EXPECT_EQ(loaded.DataObject(), path);
    expectSameRows(*ds, loaded, false, "psr");
    for (long r = 1; r <= ds->RowCount(); ++r) {
        // Column 0 asks for the status of the row as a whole.
        EXPECT_EQ(loaded.GetItemStatus(r, 0), ds->GetItemStatus(r, 0)) << r;
        // The last argument asks for the original value, as it was before the edit.
        EXPECT_EQ(loaded.GetItemString(r, "车主", Buffer::Primary, true), ds->GetItemString(r, "车主", Buffer::Primary, true));
    }
    EXPECT_EQ(loaded.DeletedCount(), 1);
    EXPECT_EQ(loaded.GetItemString(1, "cp", Buffer::Delete), QStringLiteral("鄂A10001"));
    EXPECT_EQ(loaded.Describe(QStringLiteral("datawindow.print.orientation")), QStringLiteral("2"));
    EXPECT_EQ(loaded.DataObject(dir.filePath(QStringLiteral("missing.psr"))), -1);
}

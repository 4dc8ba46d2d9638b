// Retrieve and Update against SQLite: the statements of each where mode,
// identity keys, conflicts and several stores in one transaction.
#include "store_fixture.h"

#include "runtime/sql/failure.h"

#include <iterator>
#include <string>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

TEST(StoreRetrieve, ArgumentsLikeAndExtraValues)
{
    CarDb db;
    auto ds = carStore(&db);
    Recorder rec;
    ds->setEventHandler(&rec);
    EXPECT_EQ(ds->Retrieve("%"), 3);
    EXPECT_EQ(rec.retrieveEndCount, 3);
    // Values beyond the declared arguments are ignored.
    EXPECT_EQ(ds->Retrieve("鄂A%", "unused", 7), 2);
    EXPECT_EQ(ds->GetItemString(1, "cp"), QStringLiteral("鄂A10001"));
    EXPECT_EQ(ds->GetItemDecimal(1, "je"), Decimal::parse("120.50").value());
    EXPECT_EQ(ds->GetItemDateTime(2, "rq"), makeDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds->GetRow(), 1);
    // Retrieving again replaces the rows and the pending changes.
    ds->DeleteRow(1);
    EXPECT_EQ(ds->Retrieve("鄂B%"), 1);
    EXPECT_EQ(ds->DeletedCount(), 0);
    EXPECT_EQ(ds->GetItemString(1, "车主"), QStringLiteral("王五"));
    EXPECT_TRUE(ds->IsItemNull(1, "je"));
    // The value is bound, never spliced into the text.
    EXPECT_EQ(ds->Retrieve("x' OR '1'='1"), 0);
    ASSERT_FALSE(rec.previews.empty());
    EXPECT_TRUE(rec.previews.back().sql.contains(QStringLiteral(":as_cp")));
}

TEST(StoreRetrieve, FailureReportsDbErrorAndMinusOne)
{
    CarDb db;
    auto ds = carStore(&db);
    Recorder rec;
    ds->setEventHandler(&rec);
    EXPECT_EQ(ds->SetSQLSelect(QStringLiteral("SELECT id, cp FROM no_such_table")), 1);
    EXPECT_EQ(ds->Retrieve("%"), -1);
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_FALSE(rec.errors[0].text.isEmpty());
    EXPECT_TRUE(DataStore::dbErrorText(rec.errors[0]).startsWith(QStringLiteral("数据库错误")));
    DataStore noTrans;
    noTrans.Create(carSyntax());
    EXPECT_EQ(noTrans.Retrieve("%"), -1);
}

// A retrieve that fails puts nothing typed at stake and never speaks of
// saving; a row being written keeps the save's words.
TEST(StoreRetrieve, AFailedReadSaysNothingOfSaving)
{
    struct Case {
        long code;
        long row;
        QString said;
    };
    const Case cases[] = {
        {14, 0, QStringLiteral("数据库错误: 无法连接数据库服务器，请检查网络或稍后再试。")},
        {5, 0, QStringLiteral("数据库错误: 其他用户正在存盘，数据库暂时忙，请稍后再试。")},
        {sql::kLostCode, 0, QStringLiteral("数据库错误: 与数据库服务器的连接中断，数据没有读出，请稍后再试。")},
        {14, 2, QStringLiteral("数据库错误: 无法连接数据库服务器，请检查网络或稍后再试。输入的内容仍保留，可以稍后再保存。")},
        {sql::kLostCode, 1,
         QStringLiteral("数据库错误: 与数据库服务器的连接中断，本次存盘没有完成，数据没有保存。请再次保存。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.row);
        const DbError e{c.code, QStringLiteral("unable to open database file"), QStringLiteral("SELECT 1"),
                        Buffer::Primary, c.row};
        EXPECT_EQ(DataStore::dbErrorText(e), c.said);
    }
}

TEST(StoreUpdate, StatementsOfEachWhereMode)
{
    struct Case {
        int mode;
        long row;
        QString sql;
        int binds;
    };
    const Case cases[] = {
        {0, 1, QStringLiteral("UPDATE t_car SET 车主 = ? WHERE id = ?"), 2},
        {1, 1, QStringLiteral("UPDATE t_car SET 车主 = ? WHERE id = ? AND cp = ? AND 车主 = ? AND je = ? AND rq = ? AND zt = ?"), 7},
        // Nulls read from the database are compared with IS NULL.
        {1, 3, QStringLiteral("UPDATE t_car SET 车主 = ? WHERE id = ? AND cp = ? AND 车主 = ? AND je IS NULL AND rq IS NULL AND zt = ?"), 5},
        {2, 1, QStringLiteral("UPDATE t_car SET 车主 = ? WHERE id = ? AND 车主 = ?"), 3},
    };
    for (const Case& c : cases) {
        CarDb db;
        auto ds = carStore(&db, c.mode);
        Recorder rec;
        ds->setEventHandler(&rec);
        ASSERT_EQ(ds->Retrieve("%"), 3);
        const QString before = ds->GetItemString(c.row, "车主");
        ds->SetItem(c.row, "车主", Value("赵六"));
        ASSERT_EQ(ds->Update(), 1) << c.mode;
        ASSERT_EQ(rec.sqlOf(SqlPreview::Kind::Update).size(), 1u);
        EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Update)[0], c.sql);
        const SqlPreview& p = rec.previews.back();
        ASSERT_EQ(int(p.binds.size()), c.binds);
        EXPECT_EQ(p.binds[0], Value("赵六"));
        if (c.mode == 2) {
            EXPECT_EQ(p.binds[2], Value(before)); // the WHERE holds the value as read
        }
        EXPECT_EQ(db.trans.Commit(), 0);
        EXPECT_EQ(db.count(QStringLiteral("车主 = '赵六'")), 1);
        EXPECT_EQ(ds->GetItemStatus(c.row, 0), ItemStatus::NotModified);
    }
}

TEST(StoreUpdate, InsertReadsIdentityBackAndDeleteByKey)
{
    CarDb db;
    auto ds = carStore(&db);
    Recorder rec;
    ds->setEventHandler(&rec);
    ASSERT_EQ(ds->Retrieve("%"), 3);
    rec.previews.clear();
    const long r = ds->InsertRow(0);
    ds->SetItem(r, "cp", Value("鄂C30004"));
    ds->SetItem(r, "车主", Value("钱七"));
    ds->DeleteRow(2);
    ASSERT_EQ(ds->Update(), 1);
    const auto ins = rec.sqlOf(SqlPreview::Kind::Insert);
    ASSERT_EQ(ins.size(), 1u);
    // The identity column is left to the database; untouched nulls too; the
    // initial value of zt is written.
    EXPECT_EQ(ins[0], QStringLiteral("INSERT INTO t_car (cp, 车主, zt) VALUES (?, ?, ?)"));
    ASSERT_EQ(rec.sqlOf(SqlPreview::Kind::Delete).size(), 1u);
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Delete)[0], QStringLiteral("DELETE FROM t_car WHERE id = ?"));
    // Deletes go first.
    EXPECT_EQ(rec.previews.front().kind, SqlPreview::Kind::Delete);
    db.trans.Commit();
    const long id = long(ds->GetItemNumber(r - 1, "id"));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(db.count(), 3);
    // The next save of the same row updates it instead of inserting it again.
    rec.previews.clear();
    ds->SetItem(r - 1, "车主", Value("孙八"));
    ASSERT_EQ(ds->Update(), 1);
    db.trans.Commit();
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Insert).size(), 0u);
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Update).size(), 1u);
    EXPECT_EQ(db.count(), 3);
    EXPECT_EQ(db.text(QStringLiteral("SELECT 车主 FROM t_car WHERE id = 4")), QStringLiteral("孙八"));
}

TEST(StoreUpdate, KeyChangesInPlaceOrByDeleteAndInsert)
{
    const QString syntax = QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=char(10) key=yes update=yes updatewhereclause=yes name=code dbname=\"t_unit.code\" )\n"
        " column=(type=char(40) update=yes updatewhereclause=yes name=name dbname=\"t_unit.name\" )\n"
        " retrieve=\"SELECT code, name FROM t_unit ORDER BY code\" update=\"t_unit\" updatewhere=0 updatekeyinplace=%1 )\n");
    for (bool inPlace : {true, false}) {
        CarDb db;
        db.exec("CREATE TABLE t_unit (code VARCHAR(10) PRIMARY KEY, name VARCHAR(40))");
        db.exec("INSERT INTO t_unit VALUES ('U1', '一车队')");
        db.trans.Commit();
        DataStore ds;
        ASSERT_TRUE(ds.Create(syntax.arg(inPlace ? "yes" : "no")).isEmpty());
        ds.SetTransObject(db.trans);
        Recorder rec;
        ds.setEventHandler(&rec);
        ASSERT_EQ(ds.Retrieve(), 1);
        rec.previews.clear();
        ds.SetItem(1, "code", Value("U9"));
        ASSERT_EQ(ds.Update(), 1);
        db.trans.Commit();
        if (inPlace) {
            ASSERT_EQ(rec.previews.size(), 1u);
            EXPECT_EQ(rec.previews[0].sql, QStringLiteral("UPDATE t_unit SET code = ? WHERE code = ?"));
            EXPECT_EQ(rec.previews[0].binds[1], Value("U1"));
        } else {
            ASSERT_EQ(rec.previews.size(), 2u);
            EXPECT_EQ(rec.previews[0].sql, QStringLiteral("DELETE FROM t_unit WHERE code = ?"));
            EXPECT_EQ(rec.previews[1].sql, QStringLiteral("INSERT INTO t_unit (code, name) VALUES (?, ?)"));
        }
        EXPECT_EQ(db.text(QStringLiteral("SELECT name FROM t_unit WHERE code = 'U9'")), QStringLiteral("一车队"));
    }
}

// A row whose key holds an identity column keeps it: a changed second key
// column is updated in place even where keys are not (a delete and insert
// would give the row another identity).
TEST(StoreUpdate, AKeyWithAnIdentityIsUpdatedInPlace)
{
    const QString syntax = QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=long key=yes identity=yes updatewhereclause=yes name=xh dbname=\"t_sup.xh\" )\n"
        " column=(type=char(40) update=yes updatewhereclause=yes name=name dbname=\"t_sup.name\" )\n"
        " column=(type=char(10) key=yes update=yes updatewhereclause=yes name=no dbname=\"t_sup.no\" )\n"
        " retrieve=\"SELECT xh, name, no FROM t_sup ORDER BY xh\" update=\"t_sup\" updatewhere=2 updatekeyinplace=no )\n");
    CarDb db;
    db.exec("CREATE TABLE t_sup (xh INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(40), no VARCHAR(10))");
    db.exec("INSERT INTO t_sup (name, no) VALUES ('汉江配件', 'G01')");
    db.trans.Commit();
    DataStore ds;
    ASSERT_TRUE(ds.Create(syntax).isEmpty());
    ds.SetTransObject(db.trans);
    Recorder rec;
    ds.setEventHandler(&rec);
    ASSERT_EQ(ds.Retrieve(), 1);
    rec.previews.clear();
    ds.SetItem(1, "no", Value("G09"));
    ds.SetItem(1, "name", Value("汉江配件厂"));
    ASSERT_EQ(ds.Update(), 1);
    db.trans.Commit();
    ASSERT_EQ(rec.previews.size(), 1u);
    EXPECT_TRUE(rec.previews[0].sql.startsWith(QStringLiteral("UPDATE t_sup SET "))) << rec.previews[0].sql.toStdString();
    EXPECT_EQ(db.text(QStringLiteral("SELECT xh FROM t_sup WHERE no = 'G09' AND name = '汉江配件厂'")), QStringLiteral("1"));
    EXPECT_EQ(db.text(QStringLiteral("SELECT count(*) FROM t_sup")), QStringLiteral("1"));
}

TEST(StoreUpdate, RowChangedByAnotherClientFailsTheUpdate)
{
    for (int mode : {0, 2}) {
        CarDb db;
        auto ds = carStore(&db, mode);
        Recorder rec;
        ds->setEventHandler(&rec);
        ASSERT_EQ(ds->Retrieve("%"), 3);
        // Another client changes (mode 2) or deletes (mode 0) the row after it was read.
        Transaction other;
        other.Database = db.trans.Database;
        ASSERT_EQ(other.Connect(), 0);
        if (mode == 2)
            ASSERT_EQ(other.Execute(QStringLiteral("UPDATE t_car SET 车主 = '别人' WHERE id = 1")), 0);
        else
            ASSERT_EQ(other.Execute(QStringLiteral("DELETE FROM t_car WHERE id = 1")), 0);
        ASSERT_EQ(other.Commit(), 0);

        ds->SetItem(1, "车主", Value("我"));
        EXPECT_EQ(ds->Update(), -1);
        ASSERT_EQ(rec.errors.size(), 1u);
        EXPECT_TRUE(rec.errors[0].text.contains(QStringLiteral("已被其他用户修改或删除")));
        EXPECT_EQ(rec.errors[0].row, 1);
        EXPECT_EQ(db.trans.SQLCode, -1);
        EXPECT_EQ(db.trans.SQLErrText, rec.errors[0].text);
        // Statuses stay, so the user can still decide what to do.
        EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::DataModified);
        db.trans.Rollback();
    }
}

// A row saved by this store and kept: its next save is checked against
// what the database stored, a column it left empty at the insert (filled by
// the database or left empty) included. Another client's change meanwhile
// refuses the save; a row nobody touched saves, whatever form the database
// stored its values in.
TEST(StoreUpdate, ARowInsertedHereIsCheckedAgainstWhatTheDatabaseStored)
{
    struct Case {
        int mode;
        bool filled;   // the database fills in the owner the insert leaves empty
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.filled ? ", filled" : ", empty"));
        CarDb db;
        if (c.filled)
            db.exec("CREATE TRIGGER t_car_owner AFTER INSERT ON t_car WHEN new.车主 IS NULL "
                    "BEGIN UPDATE t_car SET 车主 = '车队' WHERE id = new.id; END");
        auto ds = carStore(&db, c.mode);
        Recorder rec;
        ds->setEventHandler(&rec);
        ASSERT_EQ(ds->Retrieve("%"), 3);
        const long r = ds->InsertRow(0);
        ds->SetItem(r, "cp", Value("鄂C30004"));
        ds->SetItem(r, "je", Value(Decimal::fromParts(125, 1)));
        ds->SetItem(r, "rq", Value(QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15, 250))));
        ASSERT_EQ(ds->Update(), 1);
        ASSERT_EQ(db.trans.Commit(), 0);
        // The row shows what the database filled.
        EXPECT_EQ(ds->GetItemString(r, "车主"), c.filled ? QStringLiteral("车队") : QString());

        // Nobody else touched it: the next save goes through, the owner and
        // the stored decimal and time compared as stored.
        ds->SetItem(r, "je", Value(Decimal(13)));
        ds->SetItem(r, "rq", Value(QDateTime(QDate(2024, 3, 6), QTime(9, 0))));
        ASSERT_EQ(ds->Update(), 1) << (rec.errors.empty() ? std::string() : rec.errors[0].text.toStdString());
        ASSERT_EQ(db.trans.Commit(), 0);

        // Another client stores an owner meanwhile...
        Transaction other;
        other.Database = db.trans.Database;
        ASSERT_EQ(other.Connect(), 0);
        ASSERT_EQ(other.Execute(QStringLiteral("UPDATE t_car SET 车主 = '别人' WHERE cp = '鄂C30004'")), 0);
        ASSERT_EQ(other.Commit(), 0);
        // ... and this store's change of it is refused, the other's kept.
        ds->SetItem(r, "车主", Value("我"));
        EXPECT_EQ(ds->Update(), -1);
        ASSERT_EQ(rec.errors.size(), 1u);
        EXPECT_TRUE(rec.errors[0].text.contains(QStringLiteral("已被其他用户修改或删除")));
        EXPECT_EQ(ds->GetItemStatus(r, 0), ItemStatus::DataModified);
        db.trans.Rollback();
        EXPECT_EQ(db.text(QStringLiteral("SELECT 车主 FROM t_car WHERE cp = '鄂C30004'")), QStringLiteral("别人"));
    }
}

TEST(StoreUpdate, TwoStoresInOneTransactionLandTogetherOrNotAtAll)
{
    CarDb db;
    db.exec("CREATE TABLE t_line (xh INTEGER PRIMARY KEY AUTOINCREMENT, cp VARCHAR(20) NOT NULL, memo VARCHAR(40))");
    db.trans.Commit();
    const QString lineSyntax = QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=long key=yes identity=yes name=xh dbname=\"t_line.xh\" )\n"
        " column=(type=char(20) update=yes name=cp dbname=\"t_line.cp\" )\n"
        " column=(type=char(40) update=yes name=memo dbname=\"t_line.memo\" )\n"
        " retrieve=\"SELECT xh, cp, memo FROM t_line WHERE cp = :as_cp\" update=\"t_line\" updatewhere=0 arguments=((\"as_cp\", string)) )\n");

    auto run = [&](bool breakLines) {
        auto head = carStore(&db);
        DataStore lines;
        lines.Create(lineSyntax);
        lines.SetTransObject(db.trans);
        Recorder quiet;
        head->setEventHandler(&quiet);
        lines.setEventHandler(&quiet);
        long r = head->InsertRow(0);
        head->SetItem(r, "cp", Value("鄂D40005"));
        r = lines.InsertRow(0);
        lines.SetItem(r, "cp", breakLines ? Value::null(Type::String) : Value("鄂D40005"));
        lines.SetItem(r, "memo", Value("货物"));
        const int a = head->Update(true, false);
        const int b = lines.Update(true, false);
        if (a == 1 && b == 1) {
            EXPECT_EQ(db.trans.Commit(), 0);
            head->ResetUpdate();
            lines.ResetUpdate();
            EXPECT_EQ(head->ModifiedCount(), 0);
            return true;
        }
        EXPECT_EQ(db.trans.Rollback(), 0);
        // Statuses were kept: nothing is lost for a second try.
        EXPECT_EQ(head->ModifiedCount(), 1);
        EXPECT_EQ(lines.ModifiedCount(), 1);
        return false;
    };
    EXPECT_FALSE(run(true));   // the line violates NOT NULL: the header goes too
    EXPECT_EQ(db.count(QStringLiteral("cp = '鄂D40005'")), 0);
    long long lines = -1;
    db.trans.SelectInto(QStringLiteral("SELECT count(*) FROM t_line"), {}, {lines});
    EXPECT_EQ(lines, 0);
    EXPECT_TRUE(run(false));
    EXPECT_EQ(db.count(QStringLiteral("cp = '鄂D40005'")), 1);
    db.trans.SelectInto(QStringLiteral("SELECT count(*) FROM t_line"), {}, {lines});
    EXPECT_EQ(lines, 1);
}

TEST(StoreUpdate, PreviewCanSkipOrStop)
{
    CarDb db;
    auto ds = carStore(&db);
    Recorder rec;
    ds->setEventHandler(&rec);
    ds->Retrieve("%");
    ds->SetItem(1, "车主", Value("甲"));
    ds->SetItem(2, "车主", Value("乙"));
    rec.previewAnswer = PreviewAction::Skip;
    EXPECT_EQ(ds->Update(true, false), 1);
    db.trans.Commit();
    EXPECT_EQ(db.count(QStringLiteral("车主 in ('甲','乙')")), 0);
    rec.previewAnswer = PreviewAction::Stop;
    EXPECT_EQ(ds->Update(true, false), -1);
    rec.previewAnswer = PreviewAction::Continue;
    EXPECT_EQ(ds->Update(), 1);
    db.trans.Commit();
    EXPECT_EQ(db.count(QStringLiteral("车主 in ('甲','乙')")), 2);
    // The preview text shows the values for people to read.
    EXPECT_EQ(rec.previews.back().text(), QStringLiteral("UPDATE t_car SET 车主 = '乙' WHERE id = 2"));
}

TEST(StoreRetrieve, CellsReadAsTheConnectionReadsThem)
{
    // Whatever shape a value is stored in, the store holds what the
    // connection's own conversions give (dates in the stored and in other
    // shapes, decimals stored as integers, reals and text, numbers in text
    // columns).
    CarDb db;
    db.exec("CREATE TABLE t_mix (n INTEGER, t VARCHAR(20), d DATE, dt DATETIME, tm TIME, je DECIMAL(12,2), x DECIMAL(12,4), f DOUBLE)");
    db.exec("INSERT INTO t_mix VALUES (1, '甲', '1900-01-01', '2000-02-29 23:59:59.250', '08:30:00', 12.345, 7, 0.1)");
    db.exec("INSERT INTO t_mix VALUES (2, 42, '2024-03-05 10:11:12', '2024-03-05', '2024-03-05 07:08:09', 2.675, 1.00005, 3)");
    db.exec("INSERT INTO t_mix VALUES (3, 4.5, '2024/3/5', '2024/3/5 6:07', NULL, '19.99', -0.125, -2.5)");
    db.exec("INSERT INTO t_mix VALUES (4, NULL, '9999-12-31', '0001-01-01 00:00:00', '23:59:59', -100, NULL, NULL)");
    db.exec("INSERT INTO t_mix VALUES (5, '', '2023-02-29', 'not a date', 'x', 1e3, 123456789012.3456, 1e300)");
    db.trans.Commit();
    const QString syntax = QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=long name=n dbname=\"n\" )\n column=(type=char(20) name=t dbname=\"t\" )\n"
        " column=(type=date name=d dbname=\"d\" )\n column=(type=datetime name=dt dbname=\"dt\" )\n"
        " column=(type=time name=tm dbname=\"tm\" )\n column=(type=decimal(2) name=je dbname=\"je\" )\n"
        " column=(type=decimal(4) name=x dbname=\"x\" )\n column=(type=number name=f dbname=\"f\" )\n"
        " retrieve=\"SELECT n, t, d, dt, tm, je, x, f FROM t_mix ORDER BY n\" )\n");
    DataStore ds;
    ASSERT_EQ(ds.Create(syntax), QString());
    ds.SetTransObject(db.trans);
    ASSERT_EQ(ds.Retrieve(), 5);
    const char* names[] = {"n", "t", "d", "dt", "tm", "je", "x", "f"};
    for (long r = 1; r <= 5; ++r)
        for (int c = 0; c < 8; ++c) {
            Value expected;
            ASSERT_EQ(db.trans.SelectInto(QStringLiteral("SELECT %1 FROM t_mix WHERE n = :n").arg(QString::fromLatin1(names[c])),
                                          {Value(r)}, {rt::Into(expected)}), 0);
            expected = expected.isNull() ? Value::null(ds.columnTypeOf(c + 1)) : expected.convertTo(ds.columnTypeOf(c + 1));
            EXPECT_EQ(ds.GetItemValue(r, c + 1), expected)
                << "row " << r << " " << names[c] << ": " << ds.GetItemString(r, c + 1).toStdString() << " / "
                << expected.toString().toStdString();
        }
    EXPECT_EQ(ds.GetItemDateTime(1, "dt"), makeDateTime(QDate(2000, 2, 29), QTime(23, 59, 59, 250)));
    EXPECT_EQ(ds.GetItemDate(2, "d"), QDate(2024, 3, 5));
    EXPECT_EQ(ds.GetItemDate(3, "d"), QDate(2024, 3, 5));
    EXPECT_EQ(ds.GetItemString(2, "t"), QStringLiteral("42"));
    EXPECT_EQ(ds.GetItemDecimal(1, "je"), Decimal::parse("12.35").value());
}

TEST(StoreRetrieve, MoneyStoredAsRealsAndDatesAtMonthEndsReadAsTheConnectionReadsThem)
{
    // Money held as a REAL is rounded to the column's places half away from
    // zero on its shortest decimal form (2.675 gives 2.68 although the double
    // lies below it); reals too large for an exact scaled rounding, halves of
    // the last place, negative zero and calendar days that do not exist take
    // the connection's general conversions. The store keeps exactly what the
    // connection gives: the value and its places.
    CarDb db;
    db.exec("CREATE TABLE t_money (n INTEGER, je DECIMAL(12,2), x DECIMAL(18,4), d DATE)");
    const char* rows[] = {
        "1, 2.675, 1.00005, '2000-02-29'",
        "2, -2.675, -1.00005, '1900-02-29'",
        "3, 1.005, 0.00005, '2024-04-31'",
        "4, 0.125, -0.00015, '2024-00-10'",
        "5, -0.125, 12345678901.23456, '2024-12-31'",
        "6, 98765432109876.54, 922337203685477.58, '2023-02-28'",
        "7, -0.0, 0.0, '2024-02-29'",
        "8, 99.995, 1e-9, '2100-02-29'",
        "9, 12345678901234.56, -12345.6789, '2024-06-30'",
        "10, 1e20, 4503599627370.4965, '0000-01-01'",
    };
    for (const char* r : rows)
        db.exec((std::string("INSERT INTO t_money VALUES (") + r + ")").c_str());
    db.exec("UPDATE t_money SET je = CAST(je AS REAL), x = CAST(x AS REAL)");
    db.trans.Commit();
    const QString syntax = QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=long name=n dbname=\"n\" )\n column=(type=decimal(2) name=je dbname=\"je\" )\n"
        " column=(type=decimal(4) name=x dbname=\"x\" )\n column=(type=date name=d dbname=\"d\" )\n"
        " retrieve=\"SELECT n, je, x, d FROM t_money ORDER BY n\" )\n");
    DataStore ds;
    ASSERT_EQ(ds.Create(syntax), QString());
    ds.SetTransObject(db.trans);
    const long n = long(std::size(rows));
    ASSERT_EQ(ds.Retrieve(), n);
    const char* names[] = {"je", "x", "d"};
    for (long r = 1; r <= n; ++r)
        for (int c = 0; c < 3; ++c) {
            Value expected;
            ASSERT_EQ(db.trans.SelectInto(QStringLiteral("SELECT %1 FROM t_money WHERE n = :n").arg(QString::fromLatin1(names[c])),
                                          {Value(r)}, {rt::Into(expected)}), 0);
            expected = expected.isNull() ? Value::null(ds.columnTypeOf(c + 2)) : expected.convertTo(ds.columnTypeOf(c + 2));
            const Value got = ds.GetItemValue(r, c + 2);
            EXPECT_EQ(got, expected) << "row " << r << " " << names[c] << ": " << got.toString().toStdString()
                                     << " / " << expected.toString().toStdString();
            if (c < 2 && !expected.isNull()) {
                EXPECT_EQ(got.toDecimal().scale(), expected.toDecimal().scale()) << "row " << r << " " << names[c];
            }
        }
    EXPECT_EQ(ds.GetItemDecimal(1, "je"), Decimal::parse("2.68").value());
    EXPECT_EQ(ds.GetItemDecimal(2, "je"), Decimal::parse("-2.68").value());
    EXPECT_EQ(ds.GetItemDecimal(4, "je"), Decimal::parse("0.13").value());
    EXPECT_EQ(ds.GetItemDecimal(5, "je"), Decimal::parse("-0.13").value());
    EXPECT_EQ(ds.GetItemDate(1, "d"), QDate(2000, 2, 29));
    EXPECT_EQ(ds.GetItemDate(5, "d"), QDate(2024, 12, 31));
}

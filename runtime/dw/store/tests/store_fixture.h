/*
 * Sets up a vehicle table in a temporary SQLite database, builds a DataStore over it from a
 * textual definition, and records the events that store raises. A test that needs rows creates a
 * CarDb, hands it to carStore, and attaches a Recorder before calling Retrieve or Update. The
 * store and the helpers of CarDb share one Transaction, so count and text also see changes the
 * store has not committed. Without a CarDb the store has no connection, which is enough for tests
 * of buffers and statuses.
 */
#pragma once
// A vehicle table in a scratch SQLite file and the definitions over it.
#include "runtime/dw/datastore.h"
#include "runtime/sql/transaction.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace rt::dw::testing {

// Columns: id (identity key), cp, 车主, je decimal(2), rq datetime, zt (code table, initial 可用).
inline QString carSyntax(int updateWhere = 0, bool keyInPlace = false, const QString& extra = QString())
{
    // The first arg call fills %1 and the second %2, so (1, true) gives updatewhere=1
    // updatekeyinplace=yes. The extra text is appended after both, so a percent sign in it is left
    // alone.
    return QStringLiteral(
               "release 9;\n"
               "datawindow(units=0 processing=1 print.documentname=\"车辆\" print.orientation=0 )\n"
               "header(height=80 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
               "table(column=(type=long updatewhereclause=yes key=yes identity=yes name=id dbname=\"t_car.id\" )\n"
               " column=(type=char(20) update=yes updatewhereclause=yes name=cp dbname=\"t_car.cp\" )\n"
               " column=(type=char(50) update=yes updatewhereclause=yes name=车主 dbname=\"t_car.车主\" )\n"
               " column=(type=decimal(2) update=yes updatewhereclause=yes name=je dbname=\"t_car.je\" )\n"
               " column=(type=datetime update=yes updatewhereclause=yes name=rq dbname=\"t_car.rq\" )\n"
               " column=(type=char(10) update=yes updatewhereclause=yes name=zt dbname=\"t_car.zt\" initial=\"可用\" values=\"可用~t可用/停运~t停运/\" )\n"
               " retrieve=\"SELECT id, cp, 车主, je, rq, zt FROM t_car WHERE cp like :as_cp ORDER BY id\" update=\"t_car\" "
               "updatewhere=%1 updatekeyinplace=%2 arguments=((\"as_cp\", string)) )\n"
               "text(band=header alignment=\"2\" text=\"编号\" x=\"10\" y=\"8\" height=\"60\" width=\"100\" name=id_t )\n"
               "text(band=header alignment=\"2\" text=\"车牌号码\" x=\"120\" y=\"8\" height=\"60\" width=\"200\" name=cp_t )\n"
               "text(band=header alignment=\"2\" text=\"车主姓名\" x=\"330\" y=\"8\" height=\"60\" width=\"200\" name=车主_t )\n"
               "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"100\" name=id tabsequence=0 )\n"
               "column(band=detail id=2 x=\"120\" y=\"4\" height=\"60\" width=\"200\" name=cp tabsequence=10 edit.limit=20 )\n"
               "column(band=detail id=3 x=\"330\" y=\"4\" height=\"60\" width=\"200\" name=车主 tabsequence=20 )\n"
               "column(band=detail id=4 x=\"540\" y=\"4\" height=\"60\" width=\"200\" name=je tabsequence=30 format=\"#,##0.00\" )\n"
               "column(band=detail id=5 x=\"750\" y=\"4\" height=\"60\" width=\"200\" name=rq tabsequence=40 )\n"
               "column(band=detail id=6 x=\"960\" y=\"4\" height=\"60\" width=\"200\" name=zt tabsequence=50 ddlb.limit=0 )\n"
               "compute(band=detail expression=\"cp + '/' + 车主\" x=\"1170\" y=\"4\" height=\"60\" width=\"300\" name=c_label )\n")
               .arg(updateWhere)
               .arg(keyInPlace ? QStringLiteral("yes") : QStringLiteral("no")) +
           extra;
}

// A scratch database with t_car and a few vehicles.
class CarDb {
public:
    CarDb()
    {
        // A real file rather than an in-memory database lets a second Transaction open the same
        // data by copying trans.Database.
        trans.Database = dir.filePath(QStringLiteral("cars.db"));
        // EXPECT, because the return inside ASSERT does not compile in a constructor.
        EXPECT_EQ(trans.Connect(), 0) << trans.SQLErrText.toStdString();
        exec("CREATE TABLE t_car (id INTEGER PRIMARY KEY AUTOINCREMENT, cp VARCHAR(20), 车主 VARCHAR(50), "
             "je DECIMAL(12,2), rq DATETIME, zt VARCHAR(10))");
        exec("INSERT INTO t_car (cp, 车主, je, rq, zt) VALUES ('鄂A10001', '张三', 120.50, '2024-03-01 08:30:00', '可用')");
        exec("INSERT INTO t_car (cp, 车主, je, rq, zt) VALUES ('鄂A10002', '李四', 80, '2024-03-02 09:00:00', '停运')");
        // The nulls in je and rq make row 3 the case where an update must compare with IS NULL.
        // Its plate prefix keeps it out of a search for 鄂A%.
        exec("INSERT INTO t_car (cp, 车主, je, rq, zt) VALUES ('鄂B20003', '王五', NULL, NULL, '可用')");
        // Committed so that a later Rollback in a test keeps the three rows, and other connections
        // can see them.
        EXPECT_EQ(trans.Commit(), 0);
    }
    void exec(const char* sql)
    {
        ASSERT_EQ(trans.ExecuteImmediate(QString::fromUtf8(sql)), 0) << trans.SQLErrText.toStdString();
    }
    // The condition is pasted in as SQL, without the word WHERE and with its own quotes around
    // literals; an empty one counts the whole table.
    long count(const QString& where = QString())
    {
        // No count is negative, so a select that leaves n untouched cannot pass for an empty
        // table.
        long long n = -1;
        trans.SelectInto(QStringLiteral("SELECT count(*) FROM t_car") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), {},
                         {n});
        return long(n);
    }
    // For selects of a single value. Numbers arrive as text too, so a count of one compares equal
    // to "1".
    QString text(const QString& sql, const Values& in = {})
    {
        QString s;
        trans.SelectInto(sql, in, {s});
        return s;
    }

    // Declared before trans so that it is destroyed after it; the directory must outlast the
    // connection to the file inside.
    QTemporaryDir dir;
    Transaction trans;
};

// The store keeps working through db->trans after this returns, so the CarDb must outlive it:
// declare it first.
inline std::unique_ptr<DataStore> carStore(CarDb* db = nullptr, int updateWhere = 0, bool keyInPlace = false)
{
    auto ds = std::make_unique<DataStore>();
    // Create answers with an error text, empty on success.
    const QString err = ds->Create(carSyntax(updateWhere, keyInPlace));
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    if (db)
        ds->SetTransObject(db->trans);
    return ds;
}

// Records what the store tells its owner.
struct Recorder : DataStoreEvents {
    // Retrieve adds its select here as well, so tests clear the list before counting the
    // statements of an Update.
    std::vector<SqlPreview> previews;
    std::vector<DbError> errors;
    // May be changed between calls: Skip leaves the statement out while Update still returns 1,
    // Stop makes Update return -1.
    PreviewAction previewAnswer = PreviewAction::Continue;
    int dbErrorAnswer = 1;
    ItemChangedAction changedAnswer = ItemChangedAction::Accept;
    std::vector<QString> changedData;
    std::vector<QString> itemErrors;
    // Stays -1 until a retrieve ends, which tells that apart from one that found 0 rows.
    long retrieveEndCount = -1;

    PreviewAction sqlPreview(DataStore&, const SqlPreview& p) override
    {
        // Recorded before the answer is given, so skipped and stopped statements are listed too.
        previews.push_back(p);
        return previewAnswer;
    }
    int dbError(DataStore&, const DbError& e) override
    {
        errors.push_back(e);
        return dbErrorAnswer;
    }
    ItemChangedAction itemChanged(DataStore&, long, int, const QString& data) override
    {
        changedData.push_back(data);
        return changedAnswer;
    }
    ItemErrorAction itemError(DataStore&, long, int, const QString& data) override
    {
        itemErrors.push_back(data);
        // Fixed answer: AcceptText then returns -1 and the item keeps its old value.
        return ItemErrorAction::Reject;
    }
    void retrieveEnd(DataStore&, long n) override { retrieveEndCount = n; }
    // Keeps the order of sending, and returns copies that survive clearing previews.
    std::vector<QString> sqlOf(SqlPreview::Kind k) const
    {
        std::vector<QString> out;
        for (const auto& p : previews)
            if (p.kind == k)
                out.push_back(p.sql);
        return out;
    }
};

} // namespace rt::dw::testing

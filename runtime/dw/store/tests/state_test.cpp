// GetFullState/SetFullState, Create, DataObject at run time, drop-down
// children and GroupCalc.
#include "store_fixture.h"

#include "runtime/dw/library.h"

#include <QFile>
#include <cmath>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// A store flattened to text, so that two stores can be compared with one check over all rows of
// the three buffers.
struct Snapshot {
    QStringList cells;  // buffer/row: status | values | originals | selected
    long current = 0;
    QString filter, sort;
};

Snapshot snapshot(const DataStore& ds)
{
    Snapshot s;
    for (Buffer b : {Buffer::Primary, Buffer::Filter, Buffer::Delete})
        for (long r = 1; r <= ds.rowCountIn(b); ++r) {
            QString line = QString::number(int(b)) + QLatin1Char('/') + QString::number(r) + QLatin1Char(' ') +
                           QString::fromLatin1(statusName(ds.GetItemStatus(r, 0, b)));
            // Each column adds value~original~status; the final true asks for the original value.
            // Two stores that show the same data but would save it differently therefore do not
            // compare equal.
            for (int c = 1; c <= ds.columnCountOf(); ++c)
                line += QLatin1Char('|') + ds.GetItemString(r, c, b) + QLatin1Char('~') + ds.GetItemString(r, c, b, true) +
                        QLatin1Char('~') + QString::fromLatin1(statusName(ds.GetItemStatus(r, c, b)));
            // Selection is noted for the primary buffer only, the one IsSelected is asked about
            // here.
            if (b == Buffer::Primary && ds.IsSelected(r))
                line += QStringLiteral(" selected");
            s.cells << line;
        }
    s.current = ds.GetRow();
    s.filter = ds.filterText();
    s.sort = ds.sortText();
    return s;
}

// Every kind of row a store can hold: stored and changed (with originals),
// new and edited, new and untouched, filtered out, deleted, selected.
std::unique_ptr<DataStore> busyStore(CarDb& db)
{
    auto ds = carStore(&db, 2);
    EXPECT_EQ(ds->Retrieve("%"), 3);
    ds->SetItem(1, "车主", Value("张三改"));
    ds->SetItem(1, "je", Value(Decimal::parse("99.99").value()));
    // The new row is number 4, after the three stored ones, and gets values. The one inserted
    // below it is number 5 and stays untouched.
    long r = ds->InsertRow(0);
    ds->SetItem(r, "cp", Value("鄂F60007"));
    ds->SetItem(r, "rq", Value(makeDateTime(QDate(2024, 6, 1), QTime(7, 5, 9))));
    ds->InsertRow(0);
    // Deleting row 2 moves the later rows up: four remain, with the edited new row at 3 and the
    // untouched one at 4.
    ds->DeleteRow(2);
    // This makes row 1, already changed above, the one that the filter below takes out. A changed
    // row in the filter buffer must still be saved by Update.
    ds->SetItem(1, "zt", Value("停运"));
    ds->SetFilter(QStringLiteral("isnull(zt) or zt <> '停运'"));
    ds->Filter();
    ds->SetSort(QStringLiteral("cp D"));
    ds->Sort();
    // Selection and current row come after Filter and Sort, which move rows about; the numbers
    // refer to the final order, where 3 is the last row.
    ds->SelectRow(2, true);
    ds->SetRow(3);
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.orientation=1 datawindow.print.copies=2")), QString());
    return ds;
}

// Used under two names: as an object to switch to at run time and as the list behind a drop-down
// column.
const char* kUnitSyntax =
    "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
    "table(column=(type=char(10) key=yes name=code dbname=\"t_unit.code\" )\n"
    " column=(type=char(40) name=name dbname=\"t_unit.name\" )\n"
    " retrieve=\"SELECT code, name FROM t_unit ORDER BY code\" )\n";

// The unit column holds t_car.zt and draws its list from ddw_g2_unit: the stored value is looked
// up in code and shown as name, so 停运 appears as 停运车辆. The tests must put that list into the
// library before a store is created from this syntax.
QString parentSyntax()
{
    return QStringLiteral(
        "release 9;\ndatawindow(processing=1 )\nheader(height=60 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
        "table(column=(type=char(20) key=yes update=yes name=cp dbname=\"t_car.cp\" )\n"
        " column=(type=char(10) update=yes name=unit dbname=\"t_car.zt\" )\n"
        " retrieve=\"SELECT cp, zt FROM t_car ORDER BY id\" update=\"t_car\" )\n"
        "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"200\" name=cp tabsequence=10 )\n"
        "column(band=detail id=2 x=\"220\" y=\"4\" height=\"60\" width=\"200\" name=unit tabsequence=20 "
        "dddw.name=ddw_g2_unit dddw.datacolumn=code dddw.displaycolumn=name )\n");
}

} // namespace

TEST(StoreState, FullStateRoundTripKeepsRowsStatusesAndSettings)
{
    CarDb db;
    auto ds = busyStore(db);
    // Three stored and two new rows make five: three in view, one filtered out and one deleted.
    ASSERT_EQ(ds->RowCount(), 3);
    ASSERT_EQ(ds->FilteredCount(), 1);
    ASSERT_EQ(ds->rowCountIn(Buffer::Delete), 1);
    const Snapshot filtered = snapshot(*ds);

    QByteArray blob;
    ASSERT_GT(ds->GetFullState(blob), 0);
    // This store gets no syntax of its own; the headings, print settings and computed column
    // checked below can only come from the blob.
    DataStore copy;
    // The result is the number of bytes read, which must be the whole blob.
    ASSERT_EQ(copy.SetFullState(blob), long(blob.size()));
    const Snapshot after = snapshot(copy);
    EXPECT_EQ(after.cells, filtered.cells);
    EXPECT_EQ(after.current, filtered.current);
    EXPECT_EQ(after.filter, QStringLiteral("isnull(zt) or zt <> '停运'"));
    EXPECT_EQ(after.sort, QStringLiteral("cp D"));
    EXPECT_EQ(copy.Describe(QStringLiteral("datawindow.print.orientation")), QStringLiteral("1"));
    EXPECT_EQ(copy.Describe(QStringLiteral("datawindow.print.copies")), QStringLiteral("2"));
    EXPECT_EQ(copy.Describe(QStringLiteral("cp_t.text")), QStringLiteral("车牌号码"));
    EXPECT_EQ(copy.GetItemString(1, "c_label"), ds->GetItemString(1, "c_label"));

    // The copy saves exactly what the original would: the originals drive the WHERE.
    copy.SetTransObject(db.trans);
    Recorder rec;
    copy.setEventHandler(&rec);
    ASSERT_EQ(copy.Update(), 1);
    ASSERT_EQ(db.trans.Commit(), 0);
    // The deleted stored row gives the DELETE, the edited new row the INSERT, and the changed row
    // the UPDATE although it is filtered out. The untouched new row sends nothing.
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Delete).size(), 1u);
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Insert).size(), 1u);
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Update).size(), 1u);
    EXPECT_EQ(db.count(QStringLiteral("车主 = '张三改' AND je = 99.99 AND zt = '停运'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("cp = '鄂F60007' AND rq = '2024-06-01 07:05:09'")), 1);
}

TEST(StoreState, DamagedStateIsRefusedAndChangesNothing)
{
    CarDb db;
    auto ds = busyStore(db);
    QByteArray blob;
    ASSERT_GT(ds->GetFullState(blob), 0);
    auto target = carStore();
    // One row is put in so that a refused load which cleared or replaced the data would show.
    target->ImportString(QStringLiteral("1\t鄂Z\n"));
    const Snapshot before = snapshot(*target);
    // The cuts run from nothing at all to all but the last three bytes. The last one is found only
    // near the end of reading, so nothing may be put into the target before the whole blob has
    // been read.
    for (qsizetype cut : {qsizetype(0), qsizetype(7), blob.size() / 2, blob.size() - 3}) {
        EXPECT_EQ(target->SetFullState(blob.left(cut)), -1) << cut;
        EXPECT_EQ(snapshot(*target).cells, before.cells) << cut;
    }
    QByteArray bad = blob;
    // Inverting all bits changes the byte whatever its value. bad is a copy that detaches on this
    // write, so blob itself stays whole.
    bad[1] = char(~bad[1]); // not a saved state at all
    EXPECT_EQ(target->SetFullState(bad), -1);
    EXPECT_EQ(snapshot(*target).cells, before.cells);
    DataStore none;
    // A store without a definition has no state to give.
    EXPECT_EQ(none.GetFullState(blob), -1);
}

TEST(StoreState, StateSavedByTheEarlierVersionLoadsAndSavesTheSame)
{
    // Written by the version that kept every cell in eight bytes, from
    // busyStore() over a fresh CarDb.
    QFile f(QStringLiteral(":/fixtures/store/state-v1.psr"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    CarDb db;
    // The expected content is built afresh by the same steps, so a change to busyStore() or to the
    // fixture's cars also needs a matching fixture file.
    auto expected = busyStore(db);
    const Snapshot want = snapshot(*expected);

    DataStore loaded;
    ASSERT_EQ(loaded.SetFullState(old), long(old.size()));
    EXPECT_EQ(snapshot(loaded).cells, want.cells);
    EXPECT_EQ(snapshot(loaded).current, want.current);
    EXPECT_EQ(loaded.sortText(), QStringLiteral("cp D"));

    // Saved again, it is written in today's form and still reads the same.
    QByteArray now;
    ASSERT_GT(loaded.GetFullState(now), 0);
    // A second round trip, through the blob just written, must end with the same cells as the
    // first.
    DataStore again;
    ASSERT_EQ(again.SetFullState(now), long(now.size()));
    EXPECT_EQ(snapshot(again).cells, want.cells);

    // And it saves what the original would have.
    loaded.SetTransObject(db.trans);
    // The expected store has served its purpose; from here only the loaded one writes to the
    // database.
    expected.reset();
    ASSERT_EQ(loaded.Update(), 1);
    ASSERT_EQ(db.trans.Commit(), 0);
    EXPECT_EQ(db.count(QStringLiteral("车主 = '张三改' AND je = 99.99 AND zt = '停运'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("cp = '鄂F60007' AND rq = '2024-06-01 07:05:09'")), 1);
    // Three cars less the deleted one plus the new one. The untouched new row has not been
    // inserted.
    EXPECT_EQ(db.count(), 3);
}

TEST(StoreState, RowsBeyondSixtyFourKilobytesAndLargeDecimalsKeepEveryValue)
{
    CarDb db;
    // The last character differs from the 30,000 before it, so a text cut short or shifted cannot
    // pass as equal.
    const QString longName = QString(30000, QChar(0x6C49)) + QStringLiteral("尾"); // over 90,000 bytes of UTF-8
    // Nineteen digits, more than a double can hold, so a detour through floating point in the
    // store or its saved state would show.
    const Decimal huge = Decimal::parse("12345678901234567.89").value();
    auto ds = carStore(&db);
    ASSERT_EQ(ds->Retrieve("%"), 3);
    // This column is never set here. It is remembered to show that growing the values around it
    // leaves it alone.
    const QString rq = ds->GetItemString(1, "rq");
    ASSERT_FALSE(rq.isEmpty());
    ASSERT_EQ(ds->SetItem(1, "je", Value(huge)), 1);
    ASSERT_EQ(ds->SetItem(1, "车主", Value(longName)), 1);
    ASSERT_EQ(ds->SetItem(1, "zt", Value("停运")), 1);
    // The new row is filled from the last column to the first, so the long name goes in while a
    // later column already has a value, and cp is set with the long name in place.
    long fresh = ds->InsertRow(0);
    ASSERT_EQ(ds->SetItem(fresh, "zt", Value("可用")), 1);
    ASSERT_EQ(ds->SetItem(fresh, "车主", Value(longName)), 1);
    ASSERT_EQ(ds->SetItem(fresh, "cp", Value("鄂F60008")), 1);

    // Looks at the columns on both sides of the long name and at the name's original value, which
    // must survive beside the new one.
    auto check = [&](const DataStore& s, long row, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(s.GetItemString(row, "cp"), QStringLiteral("鄂A10001"));
        EXPECT_EQ(s.GetItemString(row, "车主"), longName);
        EXPECT_EQ(s.GetItemString(row, "车主", Buffer::Primary, true), QStringLiteral("张三"));
        EXPECT_EQ(s.GetItemValue(row, "je"), Value(huge));
        EXPECT_EQ(s.GetItemString(row, "zt"), QStringLiteral("停运"));
        EXPECT_EQ(s.GetItemString(row, "rq"), rq);
    };
    check(*ds, 1, "changed");
    EXPECT_EQ(ds->GetItemString(fresh, "车主"), longName);
    EXPECT_EQ(ds->GetItemString(fresh, "cp"), QStringLiteral("鄂F60008"));
    EXPECT_EQ(ds->GetItemString(fresh, "zt"), QStringLiteral("可用"));

    QByteArray blob;
    ASSERT_GT(ds->GetFullState(blob), 0);
    DataStore copy;
    ASSERT_EQ(copy.SetFullState(blob), long(blob.size()));
    EXPECT_EQ(snapshot(copy).cells, snapshot(*ds).cells);
    check(copy, 1, "saved state");

    // Stored and read back. The database keeps the decimal as a floating
    // number (to about 16 digits); it still needs more than its cell, and
    // the columns after it read right.
    ASSERT_EQ(ds->Update(), 1);
    ASSERT_EQ(db.trans.Commit(), 0);
    auto back = carStore(&db);
    // The new row has a plate, so the like '%' condition finds it along with the three stored
    // cars.
    ASSERT_EQ(back->Retrieve("%"), 4);
    EXPECT_EQ(back->GetItemString(1, "车主"), longName);
    const Decimal stored = back->GetItemValue(1, "je").toDecimal();
    // The difference is taken as Decimal and only then turned into a double, which keeps it exact.
    // Sixteen digits of a number with seventeen before the point are off by up to 5, so a limit of
    // 10 leaves some room.
    EXPECT_LT(std::abs((stored - huge).toDouble()), 10.0);
    EXPECT_EQ(back->GetItemString(1, "zt"), QStringLiteral("停运"));
    EXPECT_EQ(back->GetItemString(1, "rq"), rq);
    EXPECT_EQ(back->GetItemString(4, "车主"), longName);

    // Short again: the row keeps its other values.
    ASSERT_EQ(back->SetItem(1, "车主", Value("张三")), 1);
    EXPECT_EQ(back->GetItemString(1, "车主"), QStringLiteral("张三"));
    EXPECT_EQ(back->GetItemString(1, "cp"), QStringLiteral("鄂A10001"));
    // Compared with the value that was read back, not with huge, which the database has rounded.
    EXPECT_EQ(back->GetItemValue(1, "je"), Value(stored));
    EXPECT_EQ(back->GetItemString(1, "zt"), QStringLiteral("停运"));
    // For this store the long name is what was retrieved, so it is the original even though the
    // current value is short.
    EXPECT_EQ(back->GetItemString(1, "车主", Buffer::Primary, true), longName);
}

TEST(StoreState, CreateAndDataObjectSwitchAtRunTime)
{
    // The library is one shared instance, so names added here remain for later tests in the same
    // process and should not be used for anything else.
    auto& lib = DefinitionLibrary::instance();
    lib.addSyntax(QStringLiteral("d_g2_car"), carSyntax());
    lib.addSyntax(QStringLiteral("d_g2_unit"), QString::fromUtf8(kUnitSyntax));

    DataStore ds;
    EXPECT_FALSE(ds.hasDefinition());
    ASSERT_EQ(ds.DataObject(QStringLiteral("d_g2_car")), 1);
    EXPECT_EQ(ds.DataObject(), QStringLiteral("d_g2_car"));
    EXPECT_EQ(ds.columnCountOf(), 6);
    ds.ImportString(QStringLiteral("1\t鄂A\n2\t鄂B\n"));
    ds.SetFilter(QStringLiteral("id = 1"));

    // Switching the object discards the rows, the filter and the sort.
    ASSERT_EQ(ds.DataObject(QStringLiteral("D_G2_UNIT")), 1);
    EXPECT_EQ(ds.columnCountOf(), 2);
    EXPECT_EQ(ds.RowCount(), 0);
    EXPECT_EQ(ds.filterText(), QString());
    EXPECT_EQ(ds.columnName(2), QStringLiteral("name"));
    // An unknown name leaves the current object.
    EXPECT_EQ(ds.DataObject(QStringLiteral("d_no_such_object")), -1);
    EXPECT_EQ(ds.columnCountOf(), 2);
    // This row is there so that the failed Create below has something to keep.
    EXPECT_EQ(ds.InsertRow(0), 1);

    // Create: bad syntax gives the error and keeps what was there.
    const QString err = ds.Create(QStringLiteral("release 9; table(column=(type=char(10) name=a"));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(ds.columnCountOf(), 2);
    EXPECT_EQ(ds.RowCount(), 1);
    EXPECT_EQ(ds.Create(carSyntax()), QString());
    EXPECT_EQ(ds.columnCountOf(), 6);
    EXPECT_EQ(ds.RowCount(), 0);
    // Syntax read back with Describe builds the same object (the preview's way).
    DataStore twin;
    EXPECT_EQ(twin.Create(ds.Describe(QStringLiteral("datawindow.syntax"))), QString());
    EXPECT_EQ(twin.columnCountOf(), 6);
    EXPECT_EQ(twin.Describe(QStringLiteral("zt.initial")), ds.Describe(QStringLiteral("zt.initial")));
}

TEST(StoreChild, DropDownStoreIsRetrievableAndFilterable)
{
    CarDb db;
    db.exec("CREATE TABLE t_unit (code VARCHAR(10) PRIMARY KEY, name VARCHAR(40))");
    db.exec("INSERT INTO t_unit VALUES ('停运', '停运车辆'), ('可用', '可用车辆'), ('维修', '维修车辆')");
    db.trans.Commit();
    // Added before the parent is created, because its syntax refers to the list by this name.
    DefinitionLibrary::instance().addSyntax(QStringLiteral("ddw_g2_unit"), QString::fromUtf8(kUnitSyntax));

    DataStore ds;
    ASSERT_EQ(ds.Create(parentSyntax()), QString());
    ds.SetTransObject(db.trans);
    EXPECT_EQ(ds.GetChild(QStringLiteral("cp")), nullptr);     // no drop-down
    EXPECT_EQ(ds.GetChild(QStringLiteral("nosuch")), nullptr);
    // Retrieving the parent must also fill the list, since the child is not retrieved separately
    // before its rows are counted.
    ASSERT_EQ(ds.Retrieve(), 3);
    DataStore* child = ds.GetChild(QStringLiteral("unit"));
    ASSERT_NE(child, nullptr);
    // Read with the parent, shown through its display column.
    EXPECT_EQ(child->RowCount(), 3);
    // columnNumber counts from 1 and lookupDisplay takes the column from 0, while the row is still
    // counted from 1.
    const int unitCol = ds.columnNumber(QStringLiteral("unit")) - 1;
    EXPECT_EQ(ds.lookupDisplay(unitCol, 2), QStringLiteral("停运车辆"));

    // The window's way: filter the list, read it afresh, filter again.
    ASSERT_EQ(child->SetFilter(QStringLiteral("code <> '维修'")), 1);
    ASSERT_EQ(child->Filter(), 1);
    EXPECT_EQ(child->RowCount(), 2);
    EXPECT_EQ(child->SetTransObject(db.trans), 1);
    db.exec("INSERT INTO t_unit VALUES ('报废', '报废车辆')");
    // Four units are now stored. The filter keeps 维修 out, so three are reported and one waits in
    // the filter buffer.
    EXPECT_EQ(child->Retrieve(), 3);                            // the filter holds
    EXPECT_EQ(child->FilteredCount(), 1);
    child->SetFilter(QString());
    child->Filter();
    EXPECT_EQ(child->RowCount(), 4);

    // A Modify that adds an object (the grid's sort marker) keeps the child.
    EXPECT_EQ(ds.Modify(QStringLiteral("create compute(band=header expression=\"'x'\" x=\"0\" y=\"0\" height=\"60\" width=\"100\" name=marker )")),
              QString());
    // The very same object is expected, so a pointer taken before the Modify remains good, and its
    // rows are not read again.
    EXPECT_EQ(ds.GetChild(QStringLiteral("unit")), child);
    EXPECT_EQ(child->RowCount(), 4);
    EXPECT_EQ(ds.lookupDisplay(unitCol, 1), QStringLiteral("可用车辆"));
}

TEST(StoreGroups, GroupCalcFollowsChangedBreakValues)
{
    const QString group = QStringLiteral("group(level=1 header.height=60 trailer.height=60 by=(\"zt\" ) )\n");
    DataStore ds;
    ASSERT_TRUE(ds.Create(carSyntax(0, false, group)).isEmpty());
    ds.ImportString(QStringLiteral("1\tA\t甲\t10\t\t可用\n2\tB\t乙\t20\t\t可用\n3\tC\t丙\t5\t\t可用\n"));
    // The result is the first and last row of the group that holds the given row. All three rows
    // have the same zt, so row 2 lies in a group from 1 to 3.
    EXPECT_EQ(ds.groupRange(1, 2), std::make_pair(1L, 3L));
    ds.SetItem(2, "zt", Value("停运"));
    EXPECT_EQ(ds.GroupCalc(), 1);
    // Groups are runs of neighbouring rows with equal values. Rows 1 and 3 still share 可用, but row
    // 2 now stands between them, so there are three groups of one row.
    EXPECT_EQ(ds.groupRange(1, 1), std::make_pair(1L, 1L));
    EXPECT_EQ(ds.groupRange(1, 2), std::make_pair(2L, 2L));
    EXPECT_EQ(ds.groupRange(1, 3), std::make_pair(3L, 3L));
    // The sum for row 3 is its own 5, not 15, which would take in the 10 of row 1 with the same
    // zt.
    EXPECT_EQ(ds.Describe(QStringLiteral("evaluate('sum(je for group 1)', 3)")), QStringLiteral("5"));
}

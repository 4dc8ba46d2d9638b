// RowsCopy, RowsMove, RowsDiscard and ShareData between stores and buffers.
#include "store_fixture.h"

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Three stored vehicles (NotModified), read from the scratch database.
std::unique_ptr<DataStore> retrieved(CarDb& db)
{
    auto ds = carStore(&db);
    EXPECT_EQ(ds->Retrieve("%"), 3);
    return ds;
}

QStringList plates(const DataStore& ds, Buffer b = Buffer::Primary)
{
    QStringList out;
    for (long r = 1; r <= ds.rowCountIn(b); ++r)
        out << ds.GetItemString(r, "cp", b);
    return out;
}

// A store whose columns differ from the vehicle store in number and type.
const char* kPlateSyntax =
    "release 9;\ndatawindow(processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
    "table(column=(type=char(20) update=yes name=plate dbname=\"t_plate.plate\" )\n"
    " column=(type=char(50) update=yes name=owner dbname=\"t_plate.owner\" )\n"
    " column=(type=char(10) update=yes name=amount dbname=\"t_plate.amount\" )\n"
    " retrieve=\"SELECT plate, owner, amount FROM t_plate\" update=\"t_plate\" )\n";

} // namespace

TEST(StoreRows, CopyToAnotherStoreMakesNewModifiedRowsThatInsert)
{
    CarDb db;
    auto src = retrieved(db);
    src->SetItem(2, "车主", Value("改过"));
    src->SelectRow(2, true);
    auto dst = carStore(&db);
    Recorder rec;
    dst->setEventHandler(&rec);

    ASSERT_EQ(src->RowsCopy(2, 3, Buffer::Primary, *dst, 1, Buffer::Primary), 1);
    // The source keeps its rows and their statuses.
    EXPECT_EQ(src->RowCount(), 3);
    EXPECT_EQ(src->GetItemStatus(2, 0), ItemStatus::DataModified);
    // The copies are new rows with the current values; no original, no selection.
    EXPECT_EQ(plates(*dst), QStringList({"鄂A10002", "鄂B20003"}));
    EXPECT_EQ(dst->GetItemString(1, "车主"), QStringLiteral("改过"));
    EXPECT_EQ(dst->GetItemString(1, "车主", Buffer::Primary, true), QStringLiteral("改过"));
    EXPECT_FALSE(dst->IsSelected(1));
    for (long r = 1; r <= 2; ++r)
        EXPECT_EQ(dst->GetItemStatus(r, 0), ItemStatus::NewModified) << r;
    EXPECT_EQ(dst->GetItemStatus(1, "cp"), ItemStatus::DataModified);
    EXPECT_TRUE(dst->IsItemNull(2, "je"));
    EXPECT_EQ(dst->GetItemStatus(2, "je"), ItemStatus::NotModified);
    EXPECT_EQ(dst->GetRow(), 1);

    // Saving the target inserts them (with the database's new ids).
    ASSERT_EQ(dst->Update(), 1);
    ASSERT_EQ(db.trans.Commit(), 0);
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Insert).size(), 2u);
    EXPECT_EQ(db.count(QStringLiteral("cp = '鄂B20003'")), 2);
    EXPECT_EQ(db.count(QStringLiteral("车主 = '改过'")), 1);
    EXPECT_GT(dst->GetItemNumber(1, "id"), 3.0);
}

TEST(StoreRows, CopyByColumnPositionIntoAnotherResultSet)
{
    auto src = carStore();
    src->ImportString(QStringLiteral("7\t鄂A1\t张三\t12.50\t2024-03-01\t可用\n"));
    DataStore dst;
    ASSERT_TRUE(dst.Create(QString::fromUtf8(kPlateSyntax)).isEmpty());
    // Columns go by position: id -> plate, cp -> owner, 车主 -> amount.
    ASSERT_EQ(src->RowsCopy(1, 1, Buffer::Primary, dst, 0, Buffer::Primary), 1);
    EXPECT_EQ(dst.GetItemString(1, "plate"), QStringLiteral("7"));
    EXPECT_EQ(dst.GetItemString(1, "owner"), QStringLiteral("鄂A1"));
    EXPECT_EQ(dst.GetItemString(1, "amount"), QStringLiteral("张三"));
    // Back the other way a text that is no number leaves the number column empty.
    dst.SetItem(1, "plate", Value("不是数字"));
    ASSERT_EQ(dst.RowsCopy(1, 1, Buffer::Primary, *src, 0, Buffer::Primary), 1);
    EXPECT_TRUE(src->IsItemNull(2, "id"));
    EXPECT_EQ(src->GetItemString(2, "cp"), QStringLiteral("鄂A1"));
}

TEST(StoreRows, MoveWithinOneStoreKeepsStatusesAndOriginals)
{
    CarDb db;
    auto ds = retrieved(db);
    ds->SetItem(1, "车主", Value("新主"));
    // Deleting by moving rows into the delete buffer, then taking one back.
    ASSERT_EQ(ds->RowsMove(1, 2, Buffer::Primary, *ds, 1, Buffer::Delete), 1);
    EXPECT_EQ(plates(*ds), QStringList({"鄂B20003"}));
    EXPECT_EQ(plates(*ds, Buffer::Delete), QStringList({"鄂A10001", "鄂A10002"}));
    EXPECT_EQ(ds->DeletedCount(), 2);
    ASSERT_EQ(ds->RowsMove(1, 1, Buffer::Delete, *ds, 1, Buffer::Primary), 1);
    EXPECT_EQ(plates(*ds), QStringList({"鄂A10001", "鄂B20003"}));
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::DataModified);
    EXPECT_EQ(ds->GetItemString(1, "车主", Buffer::Primary, true), QStringLiteral("张三"));
    // Reordering inside the primary buffer.
    ASSERT_EQ(ds->RowsMove(1, 1, Buffer::Primary, *ds, 3, Buffer::Primary), 1);
    EXPECT_EQ(plates(*ds), QStringList({"鄂B20003", "鄂A10001"}));

    // The save deletes the row left in the delete buffer and updates the moved one by its key.
    Recorder rec;
    ds->setEventHandler(&rec);
    ASSERT_EQ(ds->Update(), 1);
    db.trans.Commit();
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Delete).size(), 1u);
    EXPECT_EQ(rec.sqlOf(SqlPreview::Kind::Insert).size(), 0u);
    EXPECT_EQ(db.count(), 2);
    EXPECT_EQ(db.text(QStringLiteral("SELECT 车主 FROM t_car WHERE id = 1")), QStringLiteral("新主"));
}

TEST(StoreRows, MoveToAnotherStoreTakesTheRowsAwayWithoutDeletingThem)
{
    CarDb db;
    auto src = retrieved(db);
    auto dst = carStore(&db);
    ASSERT_EQ(src->RowsMove(1, 1, Buffer::Primary, *dst, 1, Buffer::Primary), 1);
    EXPECT_EQ(src->RowCount(), 2);
    EXPECT_EQ(src->DeletedCount(), 0);          // gone from the source, not deleted
    EXPECT_EQ(dst->GetItemStatus(1, 0), ItemStatus::NewModified);
    ASSERT_EQ(src->Update(), 1);
    EXPECT_EQ(db.count(), 3);
}

TEST(StoreRows, DiscardAndBadArguments)
{
    CarDb db;
    auto ds = retrieved(db);
    ds->DeleteRow(1);
    ASSERT_EQ(ds->RowsDiscard(1, 1, Buffer::Delete), 1);
    EXPECT_EQ(ds->DeletedCount(), 0);           // a discarded row is never deleted
    ASSERT_EQ(ds->SetRow(2), 1);
    ASSERT_EQ(ds->RowsDiscard(2, 9, Buffer::Primary), 1); // the end is clamped
    EXPECT_EQ(plates(*ds), QStringList({"鄂A10002"}));
    EXPECT_EQ(ds->GetRow(), 1);
    ASSERT_EQ(ds->Update(), 1);
    EXPECT_EQ(db.count(), 3);

    DataStore empty;
    struct Case {
        long start, end;
        Buffer from;
    };
    for (const Case& c : {Case{0, 1, Buffer::Primary}, Case{2, 1, Buffer::Primary}, Case{5, 6, Buffer::Primary},
                          Case{1, 1, Buffer::Filter}}) {
        EXPECT_EQ(ds->RowsCopy(c.start, c.end, c.from, *ds, 1, Buffer::Primary), -1) << c.start;
        EXPECT_EQ(ds->RowsMove(c.start, c.end, c.from, *ds, 1, Buffer::Primary), -1) << c.start;
        EXPECT_EQ(ds->RowsDiscard(c.start, c.end, c.from), -1) << c.start;
    }
    // A target without a definition takes nothing.
    EXPECT_EQ(ds->RowsCopy(1, 1, Buffer::Primary, empty, 1, Buffer::Primary), -1);
    EXPECT_EQ(ds->RowCount(), 1);
}

TEST(StoreShare, SecondaryShowsAndEditsThePrimaryRows)
{
    CarDb db;
    auto primary = retrieved(db);
    // Another definition over the same result set (same column types).
    auto secondary = carStore();
    ASSERT_EQ(primary->ShareData(*secondary), 1);
    EXPECT_TRUE(primary->isSharing());
    EXPECT_EQ(plates(*secondary), plates(*primary));
    EXPECT_EQ(secondary->GetRow(), 1);

    // Edits, inserts and deletes on either side are the same rows.
    ASSERT_EQ(secondary->SetItem(2, "车主", Value("副本改")), 1);
    EXPECT_EQ(primary->GetItemString(2, "车主"), QStringLiteral("副本改"));
    EXPECT_EQ(primary->GetItemStatus(2, 0), ItemStatus::DataModified);
    const long r = primary->InsertRow(0);
    primary->SetItem(r, "cp", Value("鄂E50006"));
    EXPECT_EQ(secondary->RowCount(), 4);
    secondary->DeleteRow(1);
    EXPECT_EQ(primary->DeletedCount(), 1);
    // Sorting and filtering move the shared rows for both.
    secondary->SetSort(QStringLiteral("cp D"));
    secondary->Sort();
    EXPECT_EQ(plates(*primary).front(), QStringLiteral("鄂E50006"));

    // The primary saves what the secondary changed.
    ASSERT_EQ(primary->Update(), 1);
    db.trans.Commit();
    EXPECT_EQ(db.count(), 3);
    EXPECT_EQ(db.count(QStringLiteral("车主 = '副本改'")), 1);
    EXPECT_EQ(secondary->ModifiedCount(), 0);

    // After ShareDataOff the secondary is empty and the primary keeps its rows.
    ASSERT_EQ(secondary->ShareDataOff(), 1);
    EXPECT_EQ(secondary->RowCount(), 0);
    EXPECT_EQ(secondary->GetRow(), 0);
    EXPECT_EQ(primary->RowCount(), 3);
    EXPECT_FALSE(primary->isSharing());
}

TEST(StoreShare, RefusedWhenTheResultSetsDifferAndEndsWithThePrimary)
{
    CarDb db;
    auto primary = retrieved(db);
    DataStore other;
    ASSERT_TRUE(other.Create(QString::fromUtf8(kPlateSyntax)).isEmpty());
    other.InsertRow(0);
    EXPECT_EQ(primary->ShareData(other), -1);
    EXPECT_EQ(other.RowCount(), 1);               // left as it was
    EXPECT_EQ(primary->ShareData(*primary), -1);
    DataStore none;
    EXPECT_EQ(none.ShareData(*primary), -1);

    // A secondary outliving its primary is left with no rows, not dangling.
    auto secondary = carStore();
    {
        auto shortLived = retrieved(db);
        ASSERT_EQ(shortLived->ShareData(*secondary), 1);
        EXPECT_EQ(secondary->RowCount(), 3);
    }
    EXPECT_EQ(secondary->RowCount(), 0);
    EXPECT_EQ(secondary->InsertRow(0), 1);
    EXPECT_FALSE(secondary->isSharing());
}

// Buffers, items and the status rules.
#include "store_fixture.h"

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Puts row 1 of a fresh store into a given status the way a program does.
std::unique_ptr<DataStore> storeWithRowIn(ItemStatus s)
{
    auto ds = carStore();
    ds->InsertRow(0);
    switch (s) {
    case ItemStatus::New: break;
    case ItemStatus::NewModified: ds->SetItem(1, "cp", Value("鄂A1")); break;
    case ItemStatus::NotModified: ds->ResetUpdate(); break;
    case ItemStatus::DataModified:
        ds->ResetUpdate();
        ds->SetItem(1, "cp", Value("鄂A1"));
        break;
    }
    EXPECT_EQ(ds->GetItemStatus(1, 0), s);
    return ds;
}

} // namespace

TEST(StoreStatus, RowTransitionsFollowTheRuntimeTable)
{
    struct Case {
        ItemStatus from, to;
        int rc;
        ItemStatus result;
    };
    using S = ItemStatus;
    const Case cases[] = {
        {S::NotModified, S::DataModified, 1, S::DataModified},
        {S::NotModified, S::New, 1, S::New},
        {S::NotModified, S::NewModified, 1, S::NewModified},
        {S::DataModified, S::NotModified, 1, S::NotModified},
        {S::DataModified, S::New, 1, S::NewModified},       // a stored row cannot become plain New
        {S::DataModified, S::NewModified, 1, S::NewModified},
        {S::New, S::NotModified, -1, S::New},               // refused: go through DataModified
        {S::New, S::DataModified, 1, S::DataModified},
        {S::New, S::NewModified, 1, S::NewModified},
        {S::NewModified, S::New, -1, S::NewModified},       // refused
        {S::NewModified, S::NotModified, 1, S::New},
        {S::NewModified, S::DataModified, 1, S::DataModified},
    };
    for (const Case& c : cases) {
        auto ds = storeWithRowIn(c.from);
        EXPECT_EQ(ds->SetItemStatus(1, 0, Buffer::Primary, c.to), c.rc) << statusName(c.from) << " -> " << statusName(c.to);
        EXPECT_EQ(ds->GetItemStatus(1, 0), c.result) << statusName(c.from) << " -> " << statusName(c.to);
    }
    // The documented way from New to NotModified: through DataModified.
    auto ds = storeWithRowIn(S::New);
    EXPECT_EQ(ds->SetItemStatus(1, 0, Buffer::Primary, S::DataModified), 1);
    EXPECT_EQ(ds->SetItemStatus(1, 0, Buffer::Primary, S::NotModified), 1);
    EXPECT_EQ(ds->GetItemStatus(1, 0), S::NotModified);
    EXPECT_EQ(ds->ModifiedCount(), 0);
}

TEST(StoreStatus, SetItemMarksItemsAndRowsAndKeepsOriginals)
{
    auto ds = carStore();
    ASSERT_EQ(ds->InsertRow(0), 1);
    // A new row is New with its initial values, and counts as nothing to save.
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::New);
    EXPECT_EQ(ds->GetItemString(1, "zt"), QStringLiteral("可用"));
    EXPECT_EQ(ds->GetItemStatus(1, "zt"), ItemStatus::NotModified);
    EXPECT_EQ(ds->ModifiedCount(), 0);
    EXPECT_EQ(ds->SetItem(1, "车主", Value("张三")), 1);
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::NewModified);
    EXPECT_EQ(ds->GetItemStatus(1, "车主"), ItemStatus::DataModified);
    EXPECT_EQ(ds->ModifiedCount(), 1);

    ds->ResetUpdate();
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds->SetItem(1, "车主", Value("李四")), 1);
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::DataModified);
    EXPECT_EQ(ds->GetItemString(1, "车主"), QStringLiteral("李四"));
    EXPECT_EQ(ds->GetItemString(1, "车主", Buffer::Primary, true), QStringLiteral("张三"));
    // A second change keeps the value that was stored, not the first edit.
    ds->SetItem(1, "车主", Value("王五"));
    EXPECT_EQ(ds->GetItemString(1, "车主", Buffer::Primary, true), QStringLiteral("张三"));

    // A column set back to NotModified takes its current value as stored; the
    // last such column returns the row to NotModified.
    EXPECT_EQ(ds->SetItemStatus(1, "车主", Buffer::Primary, ItemStatus::NotModified), 1);
    EXPECT_EQ(ds->GetItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds->GetItemString(1, "车主", Buffer::Primary, true), QStringLiteral("王五"));
    // Columns never take New or NewModified.
    EXPECT_EQ(ds->SetItemStatus(1, "车主", Buffer::Primary, ItemStatus::New), -1);
}

TEST(StoreStatus, SetItemChecksTypesAndRanges)
{
    auto ds = carStore();
    ds->InsertRow(0);
    struct Case {
        const char* col;
        Value v;
        int rc;
    };
    const Case cases[] = {
        {"cp", Value("鄂A"), 1},
        {"cp", Value(5), -1},                                 // a number is no text
        {"je", Value(Decimal::parse("12.34").value()), 1},
        {"je", Value(7), 1},                                  // numbers across their types
        {"je", Value("12"), -1},                              // text into a number column
        {"rq", Value(QDate(2024, 5, 1)), 1},                  // a date into a datetime
        {"rq", Value("2024-05-01"), -1},
        {"id", Value(2.6), 1},                                // rounded into a whole number
        {"cp", Value::null(Type::String), 1},
        {"je", Value(), 1},                                   // an untyped null fits anything
        {"nosuch", Value(1), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ds->SetItem(1, c.col, c.v), c.rc) << c.col;
    EXPECT_EQ(ds->SetItem(2, "cp", Value("x")), -1);
    EXPECT_EQ(ds->SetItem(0, "cp", Value("x")), -1);
    EXPECT_EQ(ds->GetItemDateTime(1, "rq"), makeDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_EQ(ds->GetItemNumber(1, "id"), 3.0);
    EXPECT_TRUE(ds->IsItemNull(1, "je"));
    EXPECT_TRUE(ds->GetItemString(1, "cp").isNull());
    // Computed fields answer through the same calls.
    ds->SetItem(1, "cp", Value("鄂A"));
    ds->SetItem(1, "车主", Value("张三"));
    EXPECT_EQ(ds->GetItemString(1, "c_label"), QStringLiteral("鄂A/张三"));
}

TEST(StoreStatus, InsertDeleteAndCounts)
{
    auto ds = carStore();
    EXPECT_EQ(ds->InsertRow(0), 1);
    EXPECT_EQ(ds->InsertRow(0), 2);
    EXPECT_EQ(ds->InsertRow(1), 1);     // before row 1
    EXPECT_EQ(ds->InsertRow(5), -1);    // beyond the end
    ds->SetItem(1, "cp", Value("A"));
    ds->SetItem(2, "cp", Value("B"));
    ds->SetItem(3, "cp", Value("C"));
    EXPECT_EQ(ds->RowCount(), 3);
    EXPECT_EQ(ds->GetRow(), 1);
    ds->ResetUpdate();
    ASSERT_EQ(ds->SetRow(2), 1);
    EXPECT_EQ(ds->DeleteRow(0), 1);     // the current row
    EXPECT_EQ(ds->RowCount(), 2);
    EXPECT_EQ(ds->DeletedCount(), 1);
    EXPECT_EQ(ds->GetItemString(1, "cp", Buffer::Delete), QStringLiteral("B"));
    // A new row that is deleted has nothing to delete in the database.
    ds->InsertRow(0);
    ds->DeleteRow(3);
    EXPECT_EQ(ds->rowCountIn(Buffer::Delete), 2);
    EXPECT_EQ(ds->DeletedCount(), 1);
    EXPECT_EQ(ds->DeleteRow(9), -1);
    ds->ResetUpdate();
    EXPECT_EQ(ds->rowCountIn(Buffer::Delete), 0);
    EXPECT_EQ(ds->Reset(), 1);
    EXPECT_EQ(ds->RowCount(), 0);
    EXPECT_EQ(ds->GetRow(), 0);
}

TEST(StoreStatus, SelectionAndCurrentRow)
{
    auto ds = carStore();
    for (int i = 0; i < 4; ++i)
        ds->InsertRow(0);
    EXPECT_EQ(ds->SelectRow(2, true), 1);
    EXPECT_EQ(ds->SelectRow(4, true), 1);
    EXPECT_EQ(ds->GetSelectedRow(0), 2);
    EXPECT_EQ(ds->GetSelectedRow(2), 4);
    EXPECT_EQ(ds->GetSelectedRow(4), 0);
    EXPECT_EQ(ds->SelectRow(0, false), 1);
    EXPECT_FALSE(ds->IsSelected(2));
    EXPECT_EQ(ds->SetRow(5), -1);
    EXPECT_EQ(ds->SetRow(4), 1);
    ds->DeleteRow(4);
    EXPECT_EQ(ds->GetRow(), 3);
}

TEST(StoreStatus, AcceptTextRaisesItemChangedAndItemError)
{
    auto ds = carStore();
    Recorder rec;
    ds->setEventHandler(&rec);
    ds->InsertRow(0);
    ASSERT_EQ(ds->SetColumn("je"), 1);
    ASSERT_EQ(ds->SetText(QStringLiteral("12.5")), 1);
    EXPECT_EQ(ds->AcceptText(), 1);
    ASSERT_EQ(rec.changedData.size(), 1u);
    EXPECT_EQ(rec.changedData[0], QStringLiteral("12.5"));
    EXPECT_EQ(ds->GetItemDecimal(1, "je"), Decimal::parse("12.5").value());

    // A text the column cannot hold goes to itemerror and is not stored.
    ds->SetText(QStringLiteral("十二"));
    EXPECT_EQ(ds->AcceptText(), -1);
    ASSERT_EQ(rec.itemErrors.size(), 1u);
    EXPECT_EQ(ds->GetItemDecimal(1, "je"), Decimal::parse("12.5").value());

    // itemchanged rejecting keeps the old value.
    rec.changedAnswer = ItemChangedAction::Reject;
    ds->SetText(QStringLiteral("99"));
    EXPECT_EQ(ds->AcceptText(), -1);
    EXPECT_EQ(ds->GetItemDecimal(1, "je"), Decimal::parse("12.5").value());
    EXPECT_TRUE(ds->hasPendingText());
    rec.changedAnswer = ItemChangedAction::Accept;
    EXPECT_EQ(ds->AcceptText(), 1);
    EXPECT_EQ(ds->GetItemNumber(1, "je"), 99.0);
}

// A day typed without a time of day over a stored moment of that same day
// leaves the stored moment as it is; another day, or a time typed, is a
// change.
TEST(StoreStatus, ADayTypedOverAStoredMomentOfThatDayIsNoChange)
{
    const struct {
        const char* typed;
        const char* stored;   // afterwards
        bool changed;
    } cases[] = {
        {"2024-03-01", "2024-03-01 08:30:00", false},
        {"2024/3/1", "2024-03-01 08:30:00", false},
        {"2024-03-02", "2024-03-02 00:00:00", true},
        {"2024-03-01 10:00:00", "2024-03-01 10:00:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CarDb db;
        auto ds = carStore(&db);
        ASSERT_EQ(ds->Retrieve("%"), 3);
        ASSERT_EQ(ds->SetRow(1), 1);
        ASSERT_EQ(ds->SetColumn("rq"), 1);
        ASSERT_EQ(ds->SetText(QString::fromUtf8(c.typed)), 1);
        EXPECT_EQ(ds->AcceptText(), 1);
        EXPECT_EQ(ds->GetItemDateTime(1, "rq").toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromUtf8(c.stored));
        EXPECT_EQ(ds->ModifiedCount(), c.changed ? 1 : 0);
    }
}

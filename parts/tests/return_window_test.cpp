// The return document window as a clerk works in it: the stock the clerk
// sees goes out with the save, a changed save moves only the difference,
// and a shown return cannot change.
#include "partsdocs_fixture.h"

namespace {

// Every window in these tests is driven from inside the callback given to partsReturn, and the
// database is checked after it returns. Stock is read twice, from the archive through stock() and
// from the mirror table through mirror(), because a save has to move both by the same amount.
class ReturnWindowTest : public PartsDocWindowTest {
protected:
    static QString mirror(const QString& code)
    {
        // All rows of the code are joined as size=quantity, so a movement booked under a second
        // size would show up as an extra entry. The coalesce keeps a row with a null size in the
        // list, since group_concat skips null values.
        return text(QStringLiteral("SELECT group_concat(coalesce(gg, '') || '=' || printf('%.2f', kcl), ',') FROM kivu_car_part_stock "
                                   "WHERE pjbm = :c"),
                    {rt::Value(code)});
    }
};

// Two sessions on one document: the first stores 3 and 1 pieces, the second reopens it by its
// code, lowers one quantity and deletes the other line. The stock after each session shows what
// was really moved.
TEST_F(ReturnWindowTest, TheSaveTakesTheStockOutAndAChangeOnlyTheDifference)
{
    QString code;
    partsReturn(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        EXPECT_EQ(f.title(), QStringLiteral("配件出库"));
        // A return has no audit step to wait for; its stock moves with the save itself.
        EXPECT_FALSE(f.cb_1->visible());
        EXPECT_FALSE(f.cb_delete->enabled());
        code = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
        EXPECT_TRUE(code.startsWith(QStringLiteral("TH"))) << code.toStdString();
        fillHeader(f);
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("3"));
        EXPECT_EQ(f.dw_1->GetItemDecimal(1, QStringLiteral("amount")).toString(2), QStringLiteral("76.50"));
        lineMenu(f, QStringLiteral("m_return_add"));
        fillLine(f, 2, QStringLiteral("00000002"), QStringLiteral("1"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // Saved again unchanged: nothing more goes out.
        click(f.cb_update);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
        rt::Close(&f);
    });
    // From 10 and 4 in the archive, one save takes out 3 and 1. Had the second save posted again,
    // 4 and 2 would be left.
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("7.00"));
    EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("3.00"));
    // The mirror had no row for this part, so the movement makes one that counts from zero: 0 - 3
    // = -3, while the archive goes from 10 to 7.
    EXPECT_EQ(mirror(QStringLiteral("00000001")), QStringLiteral("JX0810=-3.00"));

    partsReturn(QStringLiteral("MOD"), code, [&](parts::w_car_part_doc& f) {
        ASSERT_EQ(f.dw_1->RowCount(), 2);
        typeCell(*f.dw_1, 1, QStringLiteral("num"), QStringLiteral("1"));
        // The answer has to be queued before the menu action, because deleting a line that names a
        // part asks first; 1 is Yes.
        rt::testing::answerNextMessageBox(1);
        lineMenu(f, QStringLiteral("m_return_del"), 2);
        ASSERT_EQ(f.dw_1->RowCount(), 1);
        // Closing with Yes saves, and closes only because the save succeeded.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    // Only after minus before is posted: 3 pieces became 1, so 2 come back (7 + 2 = 9), and the
    // deleted line gives back its 1 (3 + 1 = 4). The mirror follows with -3 + 2 = -1.
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("9.00"));
    EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("4.00"));
    EXPECT_EQ(mirror(QStringLiteral("00000001")), QStringLiteral("JX0810=-1.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_detail WHERE yw_code = :c"), {rt::Value(code)}), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT printf('%.2f', totalmoney) FROM kivu_car_part_return_main WHERE yw_code = :c"),
                   {rt::Value(code)}),
              QStringLiteral("25.50"));
}

// The clerk of the return (业务员 on the form) missing: the refusal names
// the column 收货单位, and nothing is stored.
TEST_F(ReturnWindowTest, AReturnWithoutItsClerkIsRefused)
{
    partsReturn(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        // Only the supplier is typed instead of calling fillHeader, so the salesman stays empty
        // and is the one field the save can object to.
        typeCell(*f.dw_master, 1, QStringLiteral("supplier"), QStringLiteral("武汉配件厂"));
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("1"));
        rt::testing::clearMessages();
        click(f.cb_update);
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("收货单位'' 字段不能为空!"));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        EXPECT_EQ(f.dw_1->GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("00000001"));
        // 2 answers No to the close question, so the unsaved form is dropped. Yes would start the
        // save again and meet the same refusal.
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_main")), 0);
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("10.00"));
}

// A part the archive does not hold cannot be returned; nothing is stored.
TEST_F(ReturnWindowTest, APartOutsideTheArchiveIsRefused)
{
    partsReturn(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        fillHeader(f);
        // The valid part comes first on purpose: whatever the save does for it must not survive
        // the refusal of the second part.
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("1"));
        lineMenu(f, QStringLiteral("m_return_add"));
        fillLine(f, 2, QStringLiteral("X999"), QStringLiteral("2"), QStringLiteral("5"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("配件 'X999' 不在配件档案中!"));
        EXPECT_EQ(f.dw_1->RowCount(), 2);
        EXPECT_EQ(f.dw_1->GetItemString(2, QStringLiteral("pjbm")), QStringLiteral("X999"));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_main")), 0);
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("10.00"));
    // Posting makes a missing mirror row, so even one row here would mean that part of the refused
    // save was kept.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_stock")), 0);
}

// Shown: no save, no line actions, and closing asks nothing.
TEST_F(ReturnWindowTest, AShownReturnCannotChange)
{
    parts::docs::Document d;
    d.yw_code = QStringLiteral("TH2101010101011");
    d.yw_date = QDateTime(QDate(2021, 1, 1), QTime(1, 1, 1));
    d.supplier = QStringLiteral("武汉配件厂");
    d.salesman = QStringLiteral("u02");
    parts::docs::Line l;
    l.pjbm = QStringLiteral("00000001");
    l.num = rt::Value(rt::Decimal(2));
    l.price = rt::Value(rt::Decimal(1));
    d.lines = {l};
    // The return is stored without a window, which already takes 2 pieces out of the 10 in stock.
    ASSERT_EQ(parts::docs::save(parts::docs::Kind::Return, d), 1);
    const auto answer = partsReturn(QStringLiteral("SHOW"), d.yw_code, [&](parts::w_car_part_doc& f) {
        ASSERT_EQ(f.dw_1->RowCount(), 1);
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        const auto popups = rt::testing::shownPopups().size();
        lineMenu(f, QStringLiteral("m_return_add"));
        EXPECT_EQ(rt::testing::shownPopups().size(), popups);
        EXPECT_EQ(f.dw_1->RowCount(), 1);
        // SetItem and TriggerEvent go past the locked editor and the disabled button, so the
        // window's own handler has to refuse. A save of 9 pieces would leave 1 in stock instead of
        // 8.
        f.dw_1->SetItem(1, QStringLiteral("num"), rt::Value(rt::Decimal(9)));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        rt::testing::clearMessages();
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ywcode, d.yw_code);
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("8.00"));
}

} // namespace

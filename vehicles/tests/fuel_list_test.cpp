// The fuel lists: what a date range and the typed fragments list, the
// totals, and deleting from the list.
#include "fuel_fixture.h"

#include "vehicles/fuel/fuel_lists.h"
#include "vehicles/violations/violations.h"

#include "base/n_global.h"
#include "runtime/ui/controls.h"
#include "runtime/sql/schema.h"

#include <QTest>
#include <QWidget>

namespace {

// Three slips of March 2024 cover the ways a slip can carry a card number: K001, NULL and an empty
// string. The tests open a list on a date range with open(), search or delete in it, and compare
// the rows shown through column() and the tables through SQL.
class FuelListTest : public FuelTest {
protected:
    void SetUp() override
    {
        FuelTest::SetUp();
        useProgramGlobals(QStringLiteral("车辆管理系统"));
        // The rows go straight into the tables, so no card was charged for them: K001 still holds
        // 1000.00 although a slip of 150 names it.
        exec(QStringLiteral(
            "INSERT INTO kivu_car_gas_register (yw_code, yw_date, cp, gas_code, settlekind, gas_station, price) VALUES "
            "('JY24030108000001', '2024-03-01 08:00:00', '鄂A10001', 'K001', '油卡加油', '中石化东湖站', 150), "
            "('JY24030223590002', '2024-03-02 23:59:00', '鄂A10002', NULL, '现金加油', '中石油光谷站', 80.5), "
            "('JY24031009000003', '2024-03-10 09:00:00', '鄂A10001', '', '现金加油', '中石化东湖站', 60)"));
        // The second slip alone gets a payable; the first is the one paid by card. Deleting one or
        // the other thus undoes a different posting.
        exec(QStringLiteral("INSERT INTO kivu_ysgl_payable_main (yw_code, company, 应付金额, billtype, settlementtype) VALUES "
                            "('JY24030223590002', '中石油光谷站', 80.5, '应付加油', '挂账')"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        FuelTest::TearDown();
    }
    // Returns null when the window did not open or is not a W, so callers assert on the result.
    // The dates are set and the list read again here, because the range it opens with is its own.
    template <class W> W* open(const QString& className, const QDate& from, const QDate& to)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &w), 1);
        flush();
        auto* list = qobject_cast<W*>(w);
        if (list) {
            list->uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
            list->uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
            list->wf_retrieve();
        }
        return list;
    }
    static QStringList column(const rt::dw::DataWindow& dw, const char* name)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QString::fromUtf8(name));
        return out;
    }
};

TEST_F(FuelListTest, TheSlipsOfTheRangeAndTheFragments)
{
    auto* list = open<vehicles::w_car_gas_register_list>(QStringLiteral("w_car_gas_register_list"), QDate(2024, 3, 1),
                                                         QDate(2024, 3, 2));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("车辆加油登记"));
    auto& dw = *list->dw_report;
    // The last day counts up to its end; a null card number still matches "%".
    EXPECT_EQ(column(dw, "yw_code"), (QStringList{QStringLiteral("JY24030108000001"), QStringLiteral("JY24030223590002")}));
    // 150 + 80.5; the slip of 60 on 10 March is outside the range.
    EXPECT_EQ(dw.store().Evaluate(QStringLiteral("sum(price for all)"), 1).toDecimal().toString(2), QStringLiteral("230.50"));

    // The blanks around the fragment are dropped, and it may match in the middle of a plate:
    // A10002 finds 鄂A10002.
    list->sle_2->setText(QStringLiteral(" A10002 "));
    list->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(column(dw, "yw_code"), QStringList{QStringLiteral("JY24030223590002")});
    // Emptied so that the card number alone decides. K00 finds the slip of K001; the one with a
    // NULL card number, listed while nothing was typed, drops out.
    list->sle_2->setText(QString());
    list->sle_3->setText(QStringLiteral("K00"));
    list->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(column(dw, "yw_code"), QStringList{QStringLiteral("JY24030108000001")});
}

// Deleting from the list gives the card its amount back and removes the
// open payable, as the slip form's delete does.
TEST_F(FuelListTest, DeletingFromTheListUndoesThePosting)
{
    // 850 is 1000 less the 150 of the first slip, as if that slip had been posted; its deletion
    // has to bring back 1000.00.
    exec(QStringLiteral("UPDATE ba_car_fuel_card_info SET price = 850 WHERE Fuel_card = 'K001'"));
    auto* list = open<vehicles::w_car_gas_register_list>(QStringLiteral("w_car_gas_register_list"), QDate(2024, 3, 1),
                                                         QDate(2024, 3, 31));
    ASSERT_NE(list, nullptr);
    auto& dw = *list->dw_report;
    ASSERT_EQ(dw.RowCount(), 3);
    dw.SetRow(2);
    // The answer is queued before the event, since the question comes up while the event runs.
    rt::testing::answerNextMessageBox(2);   // No
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("车辆管理系统"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(dw.RowCount(), 3);
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(slips(QStringLiteral("JY24030223590002")), 0);
    EXPECT_EQ(payables(QStringLiteral("JY24030223590002")), 0);
    ASSERT_EQ(dw.RowCount(), 2);
    // With the second slip gone, row 1 is still the slip of K001, which has no payable but an
    // amount to give back.
    dw.SetRow(1);
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(slips(QStringLiteral("JY24030108000001")), 0);
    EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("1000.00"));
    EXPECT_EQ(dw.RowCount(), 1);
}

TEST_F(FuelListTest, TheCardsBoughtInTheRange)
{
    auto* list = open<vehicles::w_car_fuel_card_list>(QStringLiteral("w_car_fuel_card_list"), QDate(2024, 1, 5),
                                                      QDate(2024, 1, 6));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("加油卡管理"));
    auto& dw = *list->dw_report;
    // K003 was bought at 00:00:00 of the day after the last: it counts.
    EXPECT_EQ(column(dw, "fuel_card"),
              (QStringList{QStringLiteral("K001"), QStringLiteral("K002"), QStringLiteral("K003")}));
    // 1000 + 500 + 0: K003 adds nothing, and K004 of 8 January is out.
    EXPECT_EQ(dw.store().Evaluate(QStringLiteral("sum(price for all)"), 1).toDecimal().toString(2), QStringLiteral("1500.00"));
    list->sle_2->setText(QStringLiteral("A10002"));
    list->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(column(dw, "fuel_card"), QStringList{QStringLiteral("K002")});
    dw.SetRow(1);
    // A card that still holds money stays.
    rt::testing::answerNextMessageBox(1);
    // The clerk has said yes, and the card is still kept because of its 500.00.
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("加油卡 'K002' 还有余额 500.00，不能删除!"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = 'K002'")), 1);
    EXPECT_EQ(column(dw, "fuel_card"), QStringList{QStringLiteral("K002")});
    // Emptied in the table behind the list, which the test does not read again: the delete has to
    // go by the stored balance.
    exec(QStringLiteral("UPDATE ba_car_fuel_card_info SET price = 0 WHERE Fuel_card = 'K002'"));
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = 'K002'")), 0);
    EXPECT_EQ(column(dw, "fuel_card"), (QStringList{QStringLiteral("K001"), QStringLiteral("K003")}));   // the fragments are dropped
}

// What a clerk saved is found again: a card bound to no vehicle, and slips
// and cards stamped at 00:00:00 of the day after the range's last day, for
// the typed fragments as for none.
TEST_F(FuelListTest, NullsAndTheMidnightAfterTheLastDayAreListed)
{
    // One second apart around the limit for a range ending on 1 February: K009 at midnight of the
    // 2nd is in, K010 a second later is out.
    exec(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, oil_lb, sale_date, oil_car, price) VALUES "
                        "('K009', '中石化', '2024-02-02 00:00:00', NULL, 10), "
                        "('K010', '中石化', '2024-02-02 00:00:01', NULL, 20)"));
    exec(QStringLiteral("INSERT INTO kivu_car_gas_register (yw_code, yw_date, cp, gas_code, price) VALUES "
                        "('JY24030300000004', '2024-03-03 00:00:00', NULL, NULL, 30)"));
    struct Case {
        const char* list;
        QDate last;
        const char* typed;   // typed into the first condition field
        QStringList expected;
    };
    // K01 fits the number of K010 but not its time, so nothing is listed. 0300 fits the fourth
    // slip alone: in 24030300000004 the day 03 is followed by the hour 00.
    const Case cases[] = {
        {"w_car_fuel_card_list", QDate(2024, 2, 1), "", {QStringLiteral("K009")}},
        {"w_car_fuel_card_list", QDate(2024, 2, 1), " K00 ", {QStringLiteral("K009")}},
        {"w_car_fuel_card_list", QDate(2024, 2, 1), "K01", {}},
        {"w_car_gas_register_list", QDate(2024, 3, 2), "",
         {QStringLiteral("JY24030108000001"), QStringLiteral("JY24030223590002"), QStringLiteral("JY24030300000004")}},
        {"w_car_gas_register_list", QDate(2024, 3, 2), "0300", {QStringLiteral("JY24030300000004")}},
    };
    for (const Case& c : cases) {
        const QString cls = QString::fromUtf8(c.list);
        const char* key = cls == QLatin1String("w_car_fuel_card_list") ? "fuel_card" : "yw_code";
        auto* list = open<base::w_date_range_list>(cls, c.last.addDays(-1), c.last);
        ASSERT_NE(list, nullptr);
        auto* sle = list->findControl<rt::SingleLineEdit>(QStringLiteral("sle_1"));
        ASSERT_NE(sle, nullptr);
        // Keys and a mouse click on the widgets here, where other tests set the text and trigger
        // the event. An empty fragment types nothing.
        sle->widget()->setFocus();
        QTest::keyClicks(sle->widget(), QString::fromUtf8(c.typed));
        QTest::mouseClick(list->cb_1->widget(), Qt::LeftButton);
        EXPECT_EQ(column(*list->dw_report, key), c.expected) << c.list << " '" << c.typed << "'";
        rt::testing::closeAllWindows();
    }
}

// A card is deleted only when it holds no money and no fuel-up names it;
// a refusal says why and the card stays. Two cards never share a number.
TEST_F(FuelListTest, CardsWithMoneyOrSlipsStay)
{
    // K003 holds no money, so with this slip on it the slip alone can keep it from being deleted.
    // K001 has both a balance and a slip, and is refused for the balance; K004 has neither and
    // goes.
    exec(QStringLiteral("UPDATE kivu_car_gas_register SET gas_code = 'K003' WHERE yw_code = 'JY24031009000003'"));
    const struct {
        const char* card;
        const char* refusal;   // "" when the card goes
    } cases[] = {
        {"K001", "加油卡 'K001' 还有余额 1000.00，不能删除!"},
        {"K003", "加油卡 'K003' 已有 1 条加油记录，不能删除!"},
        {"K004", ""},
    };
    auto* list = open<vehicles::w_car_fuel_card_list>(QStringLiteral("w_car_fuel_card_list"), QDate(2024, 1, 1),
                                                      QDate(2024, 1, 31));
    ASSERT_NE(list, nullptr);
    for (const auto& c : cases) {
        const QString card = QString::fromUtf8(c.card);
        const QStringList cards = column(*list->dw_report, "fuel_card");
        // Rows are found by card number each time, as a delete or a fresh read may shift them.
        // indexOf counts from 0 and rows from 1, so index 2 is row 3.
        ASSERT_EQ(list->dw_report->SetRow(long(cards.indexOf(card)) + 1), 1) << c.card;
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        list->TriggerEvent(QStringLiteral("ue_del"));
        const long long left =
            count(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = :c"), {card});
        if (*c.refusal) {
            EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(left, 1) << c.card;
        } else {
            EXPECT_EQ(left, 0) << c.card;
            EXPECT_FALSE(column(*list->dw_report, "fuel_card").contains(card));
        }
    }
    // Past the form and its own check, the table itself refuses a second K001. The rollback ends
    // the transaction the failed insert was part of.
    EXPECT_NE(rt::sqlca.Execute(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, price) VALUES ('K001', 0)")), 0);
    rt::sqlca.Rollback();
}

} // namespace

namespace {

// 新增 opens the slip form; the saved slip shows in the list once the form
// has closed.
TEST_F(FuelListTest, AddingFromTheListShowsTheNewSlip)
{
    // A day on either side keeps the new slip in range even if midnight passes during the test.
    // The fixture's slips of 2024 fall outside, so the list starts empty.
    const QDate today = QDate::currentDate();
    auto* list = open<vehicles::w_car_gas_register_list>(QStringLiteral("w_car_gas_register_list"), today.addDays(-1),
                                                         today.addDays(1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->dw_report->RowCount(), 0);
    QString code;
    // Set up before ue_add, because the form opens and closes within that event; the code is kept
    // outside the lambda for the check afterwards.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_gas_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->cb_delete->enabled());
        auto& dw = *f->dw_master;
        code = item(dw, QStringLiteral("yw_code"));
        EXPECT_EQ(item(dw, QStringLiteral("cp")), QString());
        save(*f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌'' 字段不能为空!"));
        dw.SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("鄂A10002")));   // as the vehicle picker does
        fill(dw, QStringLiteral("油卡加油"), QStringLiteral("50"));
        // Nobody typed a card: the form takes K002 from the plate, which has just this one card.
        EXPECT_EQ(item(dw, QStringLiteral("gas_code")), QStringLiteral("K002"));
        save(*f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        rt::Close(f);
    });
    list->TriggerEvent(QStringLiteral("ue_add"));
    EXPECT_EQ(column(*list->dw_report, "yw_code"), QStringList{code});
    // 500.00 less the 50 of the slip.
    EXPECT_EQ(balance(QStringLiteral("K002")), QStringLiteral("450.00"));
}

// Each list's query fields stand inside its 条件检索区 frame and the grid
// starts below the frame, at the size the list opens with and after the
// clerk makes the window small or large.
TEST_F(FuelListTest, TheConditionAreaStaysAboveTheGrid)
{
    // Two of the four lists belong to the violations, whose tables and windows the fuel fixture
    // does not set up.
    rt::sql::SchemaRegistry schema;
    ASSERT_TRUE(schema.add(QStringLiteral("violations"), 1, QStringLiteral(":/vehicles/schema/violations_001.sql")));
    ASSERT_TRUE(schema.apply(rt::sqlca).ok);
    vehicles::registerViolations();
    const char* lists[] = {"w_car_gas_register_list", "w_car_fuel_card_list", "w_car_illegal_register_list",
                           "w_car_accident_register_list"};
    const QSize sizes[] = {{3000, 1600}, {7000, 3600}};
    for (const char* cls : lists) {
        auto* list = open<base::w_date_range_list>(QString::fromUtf8(cls), QDate(2024, 3, 1), QDate(2024, 3, 31));
        ASSERT_NE(list, nullptr) << cls;
        EXPECT_EQ(list->gb_1->text(), QStringLiteral("条件检索区")) << cls;
        EXPECT_TRUE(list->gb_1->widget()->isVisible()) << cls;
        QWidget* top = list->widget();
        // Everything is measured in the coordinates of the list window, since controls with
        // different parents could not be compared otherwise.
        auto rectOf = [top](QWidget* w) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); };
        // Step 0 is the size the list opens with, steps 1 and 2 take sizes[0] and sizes[1]. The
        // rectangles are read anew in each step, after flush has let the layout follow.
        for (int step = 0; step <= 2; ++step) {
            if (step > 0) {
                list->Resize(sizes[step - 1].width(), sizes[step - 1].height());
                flush();
            }
            const QRect grid = rectOf(list->dw_report->widget());
            const QRect frame = rectOf(list->gb_1->widget());
            const QRect bar = rectOf(list->dw_toolbar->widget());
            EXPECT_GE(frame.top(), bar.bottom()) << cls << " step " << step;
            // QRect::bottom() is the last row of pixels inside: a frame with top 40 and height 100
            // ends at 139, and a grid starting at 140 passes.
            EXPECT_GT(grid.top(), frame.bottom()) << cls << " step " << step;
            EXPECT_GT(grid.height(), 0) << cls << " step " << step;
            int fields = 0;
            for (const QString& name : {QStringLiteral("st_date"), QStringLiteral("uo_1"), QStringLiteral("uo_2"),
                                        QStringLiteral("sle_1"), QStringLiteral("sle_2"), QStringLiteral("sle_3"),
                                        QStringLiteral("st_1"), QStringLiteral("st_2"), QStringLiteral("st_3"),
                                        QStringLiteral("cb_1")}) {
                rt::Control* c = list->findControl(name);
                // The names are those of all four lists together, so one that a list lacks is
                // passed over.
                if (!c)
                    continue;
                ++fields;
                const QRect r = rectOf(c->widget());
                EXPECT_FALSE(r.intersects(grid)) << cls << " " << name.toStdString() << " step " << step;
                EXPECT_GT(r.top(), frame.top()) << cls << " " << name.toStdString();
                EXPECT_LT(r.bottom(), frame.bottom()) << cls << " " << name.toStdString();
                EXPECT_GT(r.left(), frame.left()) << cls << " " << name.toStdString() << " step " << step;
                EXPECT_LT(r.right(), frame.right()) << cls << " " << name.toStdString() << " step " << step;
            }
            // Keeps the loop from passing by finding no controls at all.
            EXPECT_GE(fields, 7) << cls;
        }
        rt::testing::closeAllWindows();
    }
}

} // namespace

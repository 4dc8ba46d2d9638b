// The violation list: the records of a date range and the typed fragments,
// the row count and fine total, deleting, and adding through the form.
#include "violations_fixture.h"

#include "vehicles/violations/violations_lists.h"

#include "base/n_global.h"
#include "runtime/ui/controls.h"

#include <QTest>

namespace {

// Fixture for the list tests: each test starts with the same three violations, opens the list
// window over a date range and compares the record numbers it shows. The expected rows, sums and
// counts below are worked out from these seeded rows, so a change to them has to be carried
// through the tests.
class ViolationListTest : public ViolationsTest {
protected:
    void SetUp() override
    {
        ViolationsTest::SetUp();
        useProgramGlobals(QStringLiteral("车辆管理系统"));
        // The rows fall on 1, 2 and 10 March, so a range of 1 to 2 March holds two and the whole
        // month three. The second has no driver, which exercises null handling in the driver
        // filter.
        exec(QStringLiteral(
            "INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, driver, illegalproject, fine_price) VALUES "
            "('WZ24030108000001', '2024-03-01 08:00:00', '鄂A10001', '张三', '超速', 200), "
            "('WZ24030223590002', '2024-03-02 23:59:00', '鄂A10002', NULL, '闯红灯', 150.5), "
            "('WZ24031009000003', '2024-03-10 09:00:00', '鄂A10001', '李四', '超速', 100)"));
    }
    void TearDown() override
    {
        // Windows are closed before the base fixture is torn down. This also covers a test that
        // stopped early at a failed ASSERT with its window still open.
        rt::testing::closeAllWindows();
        ViolationsTest::TearDown();
    }
    // Opens the violation list and retrieves through wf_retrieve, without the button. Both ends
    // are passed as midnight, yet the last day counts in full: with 2 March as the end, the 23:59
    // record is expected. Returns null if the window has another type, so callers check first.
    vehicles::w_car_illegal_register_list* open(const QDate& from, const QDate& to)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_illegal_register_list"), nullptr, &w), 1);
        flush();
        auto* list = qobject_cast<vehicles::w_car_illegal_register_list*>(w);
        if (list) {
            list->uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
            list->uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
            list->wf_retrieve();
        }
        return list;
    }
    // Collects the numbers in row order, so comparing the result checks the sorting as well as the
    // selection. Rows count from 1; an empty list gives an empty result.
    static QStringList codes(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("yw_code"));
        return out;
    }
};

// A record stamped at 00:00:00 of the day after the last day is in the
// range, in both lists, with empty fragments and with a typed number; a
// record without plate or driver is found as well.
TEST_F(ViolationListTest, TheMidnightAfterTheLastDayAndNullsAreListed)
{
    // The two stamps lie one second apart around the upper limit: for a range ending 2 March,
    // 00:00:00 on 3 March is listed and 00:00:01 is not.
    exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, driver) VALUES "
                        "('WZ24030300000004', '2024-03-03 00:00:00', NULL, NULL), "
                        "('WZ24030300000105', '2024-03-03 00:00:01', NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO kivu_car_accident_register (yw_code, yw_date, cp, driver) VALUES "
                        "('SG24030300000001', '2024-03-03 00:00:00', NULL, NULL), "
                        "('SG24030300000102', '2024-03-03 00:00:01', '鄂A10001', '张三')"));
    struct Case {
        const char* list;
        const char* typed;
        QStringList expected;
    };
    // The fragment "0300" occurs in both numbers added for 3 March but in no seeded one; the date
    // limit then drops the later of the two.
    const Case cases[] = {
        {"w_car_illegal_register_list", "",
         {QStringLiteral("WZ24030108000001"), QStringLiteral("WZ24030223590002"), QStringLiteral("WZ24030300000004")}},
        {"w_car_illegal_register_list", "0300", {QStringLiteral("WZ24030300000004")}},
        {"w_car_accident_register_list", "", {QStringLiteral("SG24030300000001")}},
    };
    for (const Case& c : cases) {
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QString::fromUtf8(c.list), nullptr, &w), 1);
        flush();
        // The accident window goes through this cast too, so the test depends on it deriving from
        // the violation list class.
        auto* list = qobject_cast<vehicles::w_car_illegal_register_list*>(w);
        ASSERT_NE(list, nullptr);
        list->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        list->uo_2->of_setdatetime(QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
        // Real key and mouse events are used here, so the field needs the focus first. With an
        // empty fragment no key is sent, and the click alone starts the retrieval.
        list->sle_1->widget()->setFocus();
        QTest::keyClicks(list->sle_1->widget(), QString::fromUtf8(c.typed));
        QTest::mouseClick(list->cb_1->widget(), Qt::LeftButton);
        EXPECT_EQ(codes(*list->dw_report), c.expected) << c.list << " '" << c.typed << "'";
        rt::testing::closeAllWindows();
    }
}

TEST_F(ViolationListTest, RangeFragmentsAndTotals)
{
    auto* list = open(QDate(2024, 3, 1), QDate(2024, 3, 2));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("车辆违章登记"));
    auto& dw = *list->dw_report;
    EXPECT_EQ(codes(dw), (QStringList{QStringLiteral("WZ24030108000001"), QStringLiteral("WZ24030223590002")}));
    // 200 + 150.5 = 350.50; the 100 of 10 March is outside the range.
    EXPECT_EQ(dw.store().Evaluate(QStringLiteral("sum( fine_price for all )"), 1).toDecimal().toString(2),
              QStringLiteral("350.50"));
    EXPECT_EQ(dw.store().Evaluate(QStringLiteral("'共'+count( yw_code )+'行数据'"), 1).toString(), QStringLiteral("共2行数据"));
    // A null driver still matches an empty driver fragment.
    list->sle_2->setText(QStringLiteral(" A10002 "));
    list->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(codes(dw), QStringList{QStringLiteral("WZ24030223590002")});
    // The plate fragment is cleared so that the driver alone decides. The remaining record in
    // range has a null driver, which must not match a non-empty fragment.
    list->sle_2->setText(QString());
    list->sle_3->setText(QStringLiteral("张"));
    list->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(codes(dw), QStringList{QStringLiteral("WZ24030108000001")});
}

TEST_F(ViolationListTest, DeleteAsksThenRemovesTheRecord)
{
    auto* list = open(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_NE(list, nullptr);
    auto& dw = *list->dw_report;
    ASSERT_EQ(dw.RowCount(), 3);
    dw.SetRow(2);
    // The answer has to be queued before the event, because the question comes up while ue_del
    // runs. Answer 2 keeps the record, answer 1 deletes it.
    rt::testing::answerNextMessageBox(2);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("车辆管理系统"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    // Counts in the table itself, as the list alone would not prove that the record was kept.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Illegal_register")), 3);
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Illegal_register WHERE yw_code = 'WZ24030223590002'")), 0);
    EXPECT_EQ(dw.RowCount(), 2);
}

TEST_F(ViolationListTest, AddingFromTheListShowsTheNewRecord)
{
    const QDate today = QDate::currentDate();
    // A day on either side of today leaves room for the new record's date, while the seeded 2024
    // rows stay out.
    auto* list = open(today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->dw_report->RowCount(), 0);
    QString code;
    // Registered before ue_add, since the form is handled while that event runs. The handler fills
    // code by reference; if it never ran, code would stay empty and the final comparison would
    // fail.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_illegal_register_add*>(&w);
        ASSERT_NE(f, nullptr);
        auto& dw = *f->dw_master;
        // The number is already in the form before saving, so it can be compared with what the
        // list shows afterwards.
        code = item(dw, QStringLiteral("yw_code"));
        dw.SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("鄂A10002")));
        enter(dw, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        save(*f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        f->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    list->TriggerEvent(QStringLiteral("ue_add"));
    EXPECT_EQ(codes(*list->dw_report), QStringList{code});
}

} // namespace

namespace {

TEST_F(ViolationListTest, AccidentListShowsTheRangeWithItsTotals)
{
    // The second accident has no driver, so the driver fragment further down can only find the
    // first.
    exec(QStringLiteral("INSERT INTO kivu_car_accident_register (yw_code, yw_date, cp, driver, accident_place, fine_price, "
                        "bear_price, bx_price) VALUES "
                        "('SG24030108000001', '2024-03-01 08:00:00', '鄂A10001', '张三', '三环线', 200, 1000, 800), "
                        "('SG24031009000002', '2024-03-10 09:00:00', '鄂A10002', NULL, '二环线', 100, 50, 0)"));
    // The fixture's open() is tied to the violation window's name, so the accident list is opened
    // and given its range here.
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_accident_register_list"), nullptr, &w), 1);
    flush();
    auto* list = qobject_cast<vehicles::w_car_accident_register_list*>(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("车辆事故登记"));
    list->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    list->uo_2->of_setdatetime(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    list->wf_retrieve();
    auto& dw = *list->dw_report;
    EXPECT_EQ(codes(dw), (QStringList{QStringLiteral("SG24030108000001"), QStringLiteral("SG24031009000002")}));
    // 1000 + 50 = 1050.00, summed over all rows although the expression is evaluated at row 1.
    EXPECT_EQ(dw.store().Evaluate(QStringLiteral("sum( bear_price for all )"), 1).toDecimal().toString(2),
              QStringLiteral("1050.00"));
    list->sle_3->setText(QStringLiteral("张"));
    list->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(codes(dw), QStringList{QStringLiteral("SG24030108000001")});
}

} // namespace

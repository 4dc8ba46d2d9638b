// Return-to-depot accounts: the stored runs of a header, the figures typed
// in and the return time stamped on save.
#include "lines_fixture.h"

#include "lines/w_scheduling_every_account.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

using lines::w_scheduling_every_account;

class AccountTest : public LinesTest {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                            "('000003', 'L01', '武汉至襄阳', '2024-03-05 00:00:00'), "
                            "('000003', 'L02', '武汉至宜昌', '2024-03-05 00:00:00')"));
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, cp, enddate) VALUES "
                            "('000003', 'L01', '2024-03-05 00:00:00', '鄂A00001', NULL), "
                            "('000003', 'L01', '2024-03-05 00:00:00', '鄂A00002', '2024-03-05 17:00:00'), "
                            "('000002', 'L01', '2024-03-04 00:00:00', '鄂A00001', NULL)"));
    }

    w_scheduling_every_account* openAccounts()
    {
        auto* w = openWindow<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
        if (!w)
            return nullptr;
        w->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        w->ddlb_1->setText(QStringLiteral("襄阳"));
        w->cb_1->TriggerEvent(QStringLiteral("clicked"));
        if (w->dw_report->RowCount() >= 1) {
            w->dw_report->SetRow(1);
            w->dw_report->TriggerEvent(QStringLiteral("itemfocuschanged"), rt::Args{1L});
        }
        return w;
    }
};

TEST_F(AccountTest, HeaderShowsTheStoredRunsOfItsLineAndDay)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    EXPECT_EQ(column(*w->dw_detail, QStringLiteral("cp")), (QStringList{QStringLiteral("鄂A00001"), QStringLiteral("鄂A00002")}));
}

TEST_F(AccountTest, SaveStoresFiguresAndStampsOnlyRunsNotYetBack)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_detail->RowCount(), 2);
    enter(*w->dw_detail, 1, QStringLiteral("totalmoney"), QStringLiteral("1,250.50"));
    enter(*w->dw_detail, 1, QStringLiteral("oilnum"), QStringLiteral("40"));
    enter(*w->dw_detail, 2, QStringLiteral("memo"), QStringLiteral("晚点"));
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT totalmoney FROM kivu_scheduling_every_detail WHERE cp = '鄂A00001' AND yw_code = '000003'")),
              QStringLiteral("1250.5"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000003' AND enddate IS NOT NULL")), 2);
    // The run already back keeps its return time.
    EXPECT_EQ(text(QStringLiteral("SELECT enddate FROM kivu_scheduling_every_detail WHERE cp = '鄂A00002'")),
              QStringLiteral("2024-03-05 17:00:00"));
    // Runs of other days are untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000002' AND enddate IS NULL")), 1);
}

TEST_F(AccountTest, CancelRemovesTheWholeScheduling)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE yw_code = '000003'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000003'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 1);
    EXPECT_EQ(w->dw_detail->RowCount(), 0);
}

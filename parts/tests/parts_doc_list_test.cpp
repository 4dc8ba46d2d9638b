// The lists of the parts documents: the range and the patterns with the
// totals line, the toolbar of each list, the refusals for an audited
// purchase, and the delete that takes a document whole.
#include "partsdocs_fixture.h"

#include "parts/purchase/w_car_part_doc_lists.h"

#include "busy_desk.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"


namespace {

using parts::docs::Kind;

class PartsDocListTest : public PartsDocWindowTest {
protected:
    void SetUp() override
    {
        PartsDocWindowTest::SetUp();
        // Read once, so that the documents share one base date even if the test runs across
        // midnight.
        today = QDate::currentDate();
        // The two purchases of today lie at 08:00:00 and in the last second of the day, so a range
        // that ended too early would lose CG02.
        store(Kind::Purchase, QStringLiteral("CG01"), at(0, "08:00:00"), QStringLiteral("武汉配件厂"), QStringLiteral("u01"), "3");
        store(Kind::Purchase, QStringLiteral("CG02"), at(0, "23:59:59"), QStringLiteral("O'Neil配件"), QStringLiteral("u02"), "1");
        // Midnight after the range's last day, and a day before it.
        store(Kind::Purchase, QStringLiteral("CG03"), at(1, "00:00:00"), QStringLiteral("武汉配件厂"), QStringLiteral("u01"), "1");
        store(Kind::Purchase, QStringLiteral("CG04"), at(-1, "10:00:00"), QStringLiteral("武汉配件厂"), QStringLiteral("u01"), "1");
        store(Kind::Return, QStringLiteral("TH01"), at(0, "09:00:00"), QStringLiteral("武汉配件厂"), QStringLiteral("u01"), "2");
        store(Kind::Return, QStringLiteral("TH02"), at(0, "10:00:00"), QStringLiteral("武汉配件厂"), QStringLiteral("u02"), "1");
        // Starts the tests with an empty record, whatever the saves above may have shown.
        rt::testing::clearMessages();
    }

    // Counts days from today, so at(1, "00:00:00") is the first moment after today's range.
    QDateTime at(int days, const char* time) const
    {
        return QDateTime(today.addDays(days), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
    }

    // A document of one line of part 00000001 at 25.50.
    static void store(Kind kind, const QString& code, const QDateTime& when, const QString& supplier, const QString& salesman,
                      const char* num)
    {
        // Goes through parts::docs::save and not through plain inserts, so the document gets its
        // header, its line and its stock movement together. num has to be valid decimal text,
        // because the parse result is dereferenced directly.
        parts::docs::Document d;
        d.yw_code = code;
        d.yw_date = when;
        d.supplier = supplier;
        d.salesman = salesman;
        d.human = QStringLiteral("u01");
        parts::docs::Line l;
        l.pjbm = QStringLiteral("00000001");
        l.gg = QStringLiteral("JX0810");
        l.price = rt::Value(*rt::Decimal::parse(QStringLiteral("25.50")));
        l.num = rt::Value(*rt::Decimal::parse(QString::fromLatin1(num)));
        d.lines = {l};
        // A failed save ends store alone; the code in the message tells which document is lacking.
        ASSERT_EQ(parts::docs::save(kind, d), 1) << code.toStdString();
    }

    template <class L> L* openList(const char* cls)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QString::fromLatin1(cls), nullptr, &w), 1);
        flush();
        // Gives null if the window is not an L, so the tests check the pointer first. L may also
        // be the common base w_car_part_doc_list, as the busy database test uses it for both
        // lists.
        return qobject_cast<L*>(w);
    }

    // Keeps the order of the rows, so a comparison with the result checks the sorting of the list
    // as well as its content.
    static QStringList codes(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("yw_code"));
        return out;
    }

    static void choose(parts::w_car_part_doc_list& list, const QString& code)
    {
        // Zero stands for not found, since rows count from 1. If a code were listed twice, the
        // last row would be taken.
        long row = 0;
        for (long r = 1; r <= list.dw_report->RowCount(); ++r)
            if (list.dw_report->GetItemString(r, QStringLiteral("yw_code")) == code)
                row = r;
        ASSERT_GT(row, 0) << code.toStdString();
        // A real click on the supplier cell, in viewport coordinates, makes the row current the
        // way a clerk does. The check after it matters because the toolbar items act on the
        // current row.
        QTest::mouseClick(list.dw_report->viewport(), Qt::LeftButton, {},
                          list.dw_report->itemRect(row, QStringLiteral("supplier")).center());
        ASSERT_EQ(list.dw_report->GetRow(), row);
    }

    static void toolbar(parts::w_car_part_doc_list& list, const QString& caption) { clickToolbar(*list.dw_toolbar, caption); }
    static QStringList captions(parts::w_car_part_doc_list& list) { return toolbarCaptions(*list.dw_toolbar); }

    QDate today;
};

TEST_F(PartsDocListTest, TheRangeThePatternsAndTheTotals)
{
    auto* list = openList<parts::w_car_part_sale_list>("w_car_part_sale_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("配件采购"));
    EXPECT_EQ(captions(*list), QStringList({"新增", "修改", "查看", "删除", "|", "检索", "刷新", "|", "打印", "导出", "|", "退出"}));
    // Today's documents; midnight after today belongs to tomorrow.
    EXPECT_EQ(codes(*list->dw_report), (QStringList{QStringLiteral("CG01"), QStringLiteral("CG02")}));
    EXPECT_EQ(list->dw_report->Describe(QStringLiteral("evaluate('compute_2', 1)")), QStringLiteral("共2行数据"));
    // The total is (3 + 1) * 25.50 = 102 for CG01 and CG02. With tomorrow's CG03 included it would
    // be 127.50.
    EXPECT_EQ(list->dw_report->Describe(QStringLiteral("evaluate('compute_3', 1)")), QStringLiteral("102"));
    // The boxes offer the suppliers and the users.
    EXPECT_GE(list->ddlb_2->FindItem(QStringLiteral("武汉配件厂")), 1);
    EXPECT_GE(list->ddlb_3->FindItem(QStringLiteral("u02")), 1);
    struct Case {
        const char* number;
        const char* supplier;
        const char* salesman;
        QStringList listed;
    };
    // The patterns match inside the text: 01 finds CG01, with the blanks around it dropped. The
    // quote in O'Neil has to be taken as a character of the name. The last pattern is likewise
    // matched as supplier text and not read as a condition, so it lists nothing.
    const Case cases[] = {
        {"", "", "", {"CG01", "CG02"}},
        {" 01 ", "", "", {"CG01"}},
        {"", "O'Neil", "", {"CG02"}},
        {"", "", "u02", {"CG02"}},
        {"", "' or '1'='1", "", {}},
    };
    for (const Case& c : cases) {
        // The three boxes are set for each case, empty ones too, so no pattern is carried over
        // from the case before.
        list->sle_1->setText(QString::fromUtf8(c.number));
        list->ddlb_2->setText(QString::fromUtf8(c.supplier));
        list->ddlb_3->setText(QString::fromUtf8(c.salesman));
        click(list->cb_1);
        EXPECT_EQ(codes(*list->dw_report), c.listed) << c.number << "|" << c.supplier << "|" << c.salesman;
    }
    list->sle_1->setText({});
    list->ddlb_2->setText({});
    list->ddlb_3->setText({});
    // With the patterns gone the range alone decides. It runs from yesterday at midnight to
    // tomorrow at midnight, and the fourth row shows that a document at exactly 00:00:00 of the
    // last day, CG03, is still inside.
    list->uo_1->of_setdatetime(QDateTime(today.addDays(-1), QTime(0, 0)));
    list->uo_2->of_setdatetime(QDateTime(today.addDays(1), QTime(0, 0)));
    click(list->cb_1);
    EXPECT_EQ(list->dw_report->RowCount(), 4);
    EXPECT_EQ(list->dw_report->Describe(QStringLiteral("evaluate('compute_2', 1)")), QStringLiteral("共4行数据"));
    rt::Close(list);
}

// An audited purchase is neither changed nor deleted from the list, as it
// is stored now; the others open in their modes.
TEST_F(PartsDocListTest, AnAuditedPurchaseIsRefused)
{
    auto* list = openList<parts::w_car_part_sale_list>("w_car_part_sale_list");
    ASSERT_NE(list, nullptr);
    // Audited by another desk after the list was read.
    exec(QStringLiteral("UPDATE kivu_car_part_sale_main SET checkstate = 'Y' WHERE yw_code = 'CG01'"));
    choose(*list, QStringLiteral("CG01"));
    // No answer is queued for the message box: the refusal has to come before any question about
    // deleting, and before a document window opens.
    for (const char* item : {"修改", "删除"}) {
        rt::testing::clearMessages();
        toolbar(*list, QString::fromUtf8(item));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该单已经审核，不允许修改！")) << item;
        EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_detail WHERE yw_code = 'CG01'")), 1);
    // 查看 shows it read-only.
    bool shown = false;
    // The handler is set before the toolbar click, because the document window opens and closes
    // within that click. The shown flag proves that the handler ran; without it, a 查看 that opened
    // nothing would pass unnoticed.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<parts::w_car_part_doc*>(&w);
        ASSERT_NE(f, nullptr);
        shown = true;
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("CG01"));
        // The audit was stored after the list was read, so the document window has to find the
        // lock in the stored state and not take it from the list's row.
        EXPECT_TRUE(f->wf_locked());
        click(f->cb_close);
    });
    toolbar(*list, QStringLiteral("查看"));
    EXPECT_TRUE(shown);
    // A new document saved from the list is listed.
    QString added;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<parts::w_car_part_doc*>(&w);
        ASSERT_NE(f, nullptr);
        // The code is copied while the window is open, to look for it in the list afterwards.
        added = f->dw_master->GetItemString(1, QStringLiteral("yw_code"));
        fillHeader(*f);
        fillLine(*f, 1, QStringLiteral("00000002"), QStringLiteral("1"));
        click(f->cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f->cb_close);
    });
    toolbar(*list, QStringLiteral("新增"));
    // The test does not press 刷新, so the list must have read itself anew after the document window
    // closed.
    EXPECT_TRUE(codes(*list->dw_report).contains(added)) << added.toStdString();
    rt::Close(list);
}

// The return list's delete takes the document whole: lines and the stock it
// took out come back; a failed delete changes nothing and says why.
TEST_F(PartsDocListTest, TheReturnListDeletesTheDocumentWhole)
{
    // This is the stock with the documents of SetUp saved, and the figure that the failed delete
    // below must leave in place.
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("7.00"));
    auto* list = openList<parts::w_car_part_return_list>("w_car_part_return_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("配件退货"));
    EXPECT_EQ(captions(*list), QStringList({"增加", "修改", "删除", "|", "检索", "刷新", "|", "打印", "导出", "|", "关闭"}));
    EXPECT_EQ(codes(*list->dw_report), (QStringList{QStringLiteral("TH01"), QStringLiteral("TH02")}));
    // The grid takes no typing.
    QTest::mouseDClick(list->dw_report->viewport(), Qt::LeftButton, {},
                       list->dw_report->itemRect(1, QStringLiteral("yw_code")).center());
    EXPECT_EQ(list->dw_report->editor(), nullptr);

    // The trigger stops the delete at the document's header. Anything already done to the lines or
    // the stock by then must be rolled back with it, which is what the line count of 1 and the
    // stock of 7.00 check.
    exec(QStringLiteral("CREATE TRIGGER keep_return BEFORE DELETE ON kivu_car_part_return_main BEGIN SELECT RAISE(ABORT, '单据已归档'); END"));
    choose(*list, QStringLiteral("TH01"));
    // Answers the confirmation with yes; the failure has to come from the database and not from
    // the clerk.
    rt::testing::answerNextMessageBox(1);
    toolbar(*list, QStringLiteral("删除"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败")));
    // The clerk reads a general sentence about the database. The trigger's own text, 单据已归档, does
    // not appear in it.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除失败\n数据库操作失败，请与系统管理员联系。"));
    EXPECT_EQ(codes(*list->dw_report), (QStringList{QStringLiteral("TH01"), QStringLiteral("TH02")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_detail WHERE yw_code = 'TH01'")), 1);
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("7.00"));

    exec(QStringLiteral("DROP TRIGGER keep_return"));
    // The row is chosen again, so the second attempt does not depend on which row was current
    // after the failure.
    choose(*list, QStringLiteral("TH01"));
    rt::testing::answerNextMessageBox(1);
    toolbar(*list, QStringLiteral("删除"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
    EXPECT_EQ(codes(*list->dw_report), (QStringList{QStringLiteral("TH02")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_detail WHERE yw_code = 'TH01'")), 0);
    // TH01 had taken out 2, so the stock goes from 7.00 back up to 9.00.
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("9.00"));
    rt::Close(list);
}

// A document deleted while another workstation saves: the clerk reads
// "数据删除失败" and that the database is busy, in Chinese, and the
// document stays whole, its stock untouched; once the other save is over
// the same 删除 takes it.
TEST_F(PartsDocListTest, ADeleteWhileAnotherDeskSavesSaysTheDatabaseIsBusy)
{
    // Runs the same steps on a purchase and on a return. Each has one line, so the count must be 1
    // after the refused delete and 0 after the one that succeeds.
    const struct {
        const char* list;
        const char* code;
        const char* lines;   // the document's lines
    } cases[] = {
        {"w_car_part_sale_list", "CG01", "SELECT count(*) FROM kivu_car_part_sale_detail WHERE yw_code = 'CG01'"},
        {"w_car_part_return_list", "TH01", "SELECT count(*) FROM kivu_car_part_return_detail WHERE yw_code = 'TH01'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QString code = QString::fromUtf8(c.code);
        // Read anew for each list, because deleting CG01 in the first round changes the stock of
        // the same part for the second.
        const QString before = stock(QStringLiteral("00000001"));
        // The other desk holds the database before the list opens. The list can still be read and
        // a row chosen; the delete is the step that needs to write.
        BusyDesk other;
        ASSERT_TRUE(other.holding()) << other.why().toStdString();
        auto* list = openList<parts::w_car_part_doc_list>(c.list);
        ASSERT_NE(list, nullptr);
        choose(*list, code);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        toolbar(*list, QStringLiteral("删除"));
        // The message is kept as a copy, and its title and text are judged together by the helper.
        const auto said = rt::testing::lastMessage();
        EXPECT_TRUE(saysDeleteRefusedAsBusy(said.title, said.text));
        EXPECT_EQ(count(QString::fromUtf8(c.lines)), 1);
        EXPECT_EQ(stock(QStringLiteral("00000001")), before);
        // The refused document must stay on the list too, since the second attempt picks it from
        // there.
        EXPECT_TRUE(codes(*list->dw_report).contains(code));

        // Ends the other desk's save. The steps after it are the same as before, so the hold alone
        // explains the earlier refusal.
        other.release();
        choose(*list, code);
        rt::testing::answerNextMessageBox(1);
        toolbar(*list, QStringLiteral("删除"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        EXPECT_EQ(count(QString::fromUtf8(c.lines)), 0);
        // Closed within the loop, so that the next round starts without this list.
        rt::Close(list);
    }
}

} // namespace

// The standardisation entry form as a clerk uses it: numbering, the three
// request kinds, save, delete, the close question and the answer.
#include "registers_fixture.h"

namespace {

const QString kName = QStringLiteral("name");

class FormTest : public RegistersTest {};

TEST_F(FormTest, NewItemShowsNumberServerTimeAndUserBeforeTyping)
{
    // The highest number counts, not the last one stored: 41 comes before 7 here and the next is
    // 42. In the last case 999 + 1 becomes 001000, still six places wide.
    struct Case {
        QStringList existing;
        const char* next;
    } cases[] = {
        {{}, "000001"},
        {{QStringLiteral("000041"), QStringLiteral("000007")}, "000042"},
        {{QStringLiteral("000999")}, "001000"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM table_标准化管理表"));
        for (const QString& code : c.existing)
            addItem(code, QStringLiteral("已有"));
        runForm(request(QStringLiteral("ADD")), [&](Form& f) {
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QString::fromLatin1(c.next));
            // Asked again while the form is open, it gives the same number, since nothing has been
            // stored in between. Showing a number does not reserve it.
            EXPECT_EQ(f.wf_get_code(), QString::fromLatin1(c.next));
            // Only validity is checked, as the time differs from run to run.
            EXPECT_TRUE(f.dw_master->GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("salesman")), QStringLiteral("zhang"));
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("human")), QStringLiteral("zhang"));
            EXPECT_FALSE(f.cb_delete->enabled());
            EXPECT_EQ(f.title(), QStringLiteral("意见管理登记"));
        });
    }
}

TEST_F(FormTest, SaveStoresTheItemAndReadsItBackWithItsSerial)
{
    const auto answer = runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        enter(*f.dw_master, kName, QStringLiteral("安全例会"));
        // 4099 characters make 12297 bytes in UTF-8, at three bytes each. SQLite's length() counts
        // the characters of a text, so the query below expects 4099 if the memo was stored whole.
        enter(*f.dw_master, QStringLiteral("memo"), QString(4099, QChar(u'字')));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        // The clerk never fills xh, so a value above 0 shows that the form took the serial back
        // from the stored item.
        EXPECT_GT(f.dw_master->GetItemValue(1, QStringLiteral("xh")).toLong(), 0);
        // With no modified row left, the close that follows has nothing to ask about.
        EXPECT_EQ(f.dw_master->ModifiedCount(), 0);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("000001"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE yw_code = '000001' AND name = '安全例会' "
                                   "AND length(memo) = 4099 AND salesman = 'zhang' AND human = 'zhang' AND yw_date IS NOT NULL")),
              1);
    // Searches every message of the test, since none were cleared on the way: the close question
    // did not come up after the save.
    EXPECT_EQ(messageTexts().count(QStringLiteral("保存所做的改变吗?")), 0);
}

TEST_F(FormTest, RefusedSavesStoreNothing)
{
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        // Three spaces are refused in the same way as an empty name.
        enter(*f.dw_master, kName, QStringLiteral("   "));
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("项目名称'' 字段不能为空!"));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);

        enter(*f.dw_master, kName, QStringLiteral("名称"));
        // SetItem writes to the row directly, without going through the edit field. The name is
        // valid by now, so the message that follows can only concern the number.
        f.dw_master->SetItem(1, QStringLiteral("yw_code"), rt::Value(QStringLiteral(" ")));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("项目编号'' 字段不能为空!"));
        f.dw_master->SetItem(1, QStringLiteral("yw_code"), rt::Value(QStringLiteral("000001")));
        f.dw_master->ResetUpdate();   // as if nothing changed

        // Drops the two refusals above, which would otherwise spoil the check for no message at
        // all.
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // 0 means there was nothing to save and stands apart from 1 for a stored item and -1 for a
        // save the database refused. It comes without a message.
        EXPECT_EQ(f.ii_save_result, 0);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 0);
}

TEST_F(FormTest, ShowIsReadOnlyAndModEditsTheItem)
{
    addItem(QStringLiteral("000005"), QStringLiteral("旧名称"));
    runForm(request(QStringLiteral("SHOW"), QStringLiteral("000005")), [&](Form& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(f.dw_master->GetItemString(1, kName), QStringLiteral("旧名称"));
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        // Disabled buttons alone would still let the clerk type into the row, so the DataWindow
        // itself has to be read-only as well.
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
    });
    const auto answer = runForm(request(QStringLiteral("MOD"), QStringLiteral("000005")), [&](Form& f) {
        EXPECT_TRUE(f.cb_update->enabled());
        // New and delete stay off under MOD too, and only save is open. Tests that press delete
        // therefore enable that button themselves.
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        enter(*f.dw_master, kName, QStringLiteral("新名称"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("000005"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE name = '新名称' AND yw_code = '000005'")), 1);
    // Still a single row: MOD changed the stored item in place and did not add a second one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 1);
}

TEST_F(FormTest, AnswerIsPercentWhenTheFormHoldsNoItem)
{
    // No item has the number 999999, so the form opens with no row at all and still has to give an
    // answer.
    const auto answer = runForm(request(QStringLiteral("MOD"), QStringLiteral("999999")), [](Form& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
    });
    ASSERT_TRUE(answer.has_value());
    // The list uses the same % for its root 全部, where every number is listed, so this answer names
    // no single item.
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

TEST_F(FormTest, CloseQuestionOnAFreshItem)
{
    // 取消 keeps the form open, 否 closes it and stores nothing.
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        // The close question has three buttons counted from 1: 是, 否 and 取消. Nothing is typed in
        // this test, so the prefilled new row alone is enough to bring the question up.
        rt::testing::answerNextMessageBox(3);
        rt::Close(&f);
        // Closing can be refused by the form, so the call returns with the form still open and
        // ready for a second try.
        EXPECT_TRUE(f.isOpen());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在关闭..."));
        // 取消 is the default, so a hasty Enter keeps the form and its input.
        EXPECT_EQ(rt::testing::lastMessage().defaultButton, 3);
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 0);
}

TEST_F(FormTest, YesOnCloseWithABlankNameKeepsTheFormAndItsInput)
{
    // Noted while the form exists and checked after it has gone.
    bool stillOpen = false;
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        enter(*f.dw_master, QStringLiteral("memo"), QStringLiteral("写了很多内容"));
        rt::testing::answerNextMessageBox(1);
        rt::Close(&f);
        // 是 starts a save, which the blank name refuses, and a refused save must also call off the
        // close; otherwise the memo the clerk typed would be lost.
        stillOpen = f.isOpen();
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("memo")), QStringLiteral("写了很多内容"));
        // The clerk completes the item; 是 now stores it and closes.
        enter(*f.dw_master, kName, QStringLiteral("补上名称"));
        rt::testing::answerNextMessageBox(1);
        rt::Close(&f);
        EXPECT_FALSE(f.isOpen());
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(messageTexts().contains(QStringLiteral("项目名称'' 字段不能为空!")));
    // One row, although 是 was answered twice: the refused first try left nothing behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE memo = '写了很多内容'")), 1);
}

TEST_F(FormTest, TwoFormsStartedTogetherStoreTwoNumbers)
{
    // The first form takes 000001 and keeps it open while a second item,
    // also numbered 000001 when it started, is stored.
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000001"));
        // This table accepts a repeated number, so no constraint would stop a second 000001. The
        // form's save itself has to look again and move on to 000002.
        addItem(QStringLiteral("000001"), QStringLiteral("别人的"));
        enter(*f.dw_master, kName, QStringLiteral("我的"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000002"));
    });
    // The other item keeps its number and stays the only one that has it.
    EXPECT_EQ(stored(QStringLiteral("000001")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE yw_code = '000002' AND name = '我的'")), 1);
}

TEST_F(FormTest, DeleteRemovesOnlyTheStoredItemOnTheForm)
{
    addItem(QStringLiteral("000003"), QStringLiteral("甲"));
    // Taken while 甲 is the only row, so the maximum is its serial. The number cannot tell the two
    // items apart, as both are 000003.
    const long long first = count(QStringLiteral("SELECT max(xh) FROM table_标准化管理表"));
    addItem(QStringLiteral("000003"), QStringLiteral("乙"));
    runForm(request(QStringLiteral("MOD"), QStringLiteral("000003")), [&](Form& f) {
        // MOD reads by number, so both items with 000003 come into the form.
        ASSERT_EQ(f.dw_master->RowCount(), 2);
        // MOD leaves the button disabled, and the click further down needs it enabled.
        f.cb_delete->setEnabled(true);
        ASSERT_EQ(f.dw_master->SetRow(1), 1);
        // Makes sure that row 1 is 甲 before anything is deleted, as the checks at the end rely on
        // which of the two goes.
        ASSERT_EQ(f.dw_master->GetItemValue(1, QStringLiteral("xh")).toLong(), long(first));
        rt::testing::answerNextMessageBox(2);
        // 0 reports that nothing was deleted because the question was answered 否, and both items
        // are still stored.
        EXPECT_EQ(f.wf_delete(), 0);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("真的要删除这条 '000003 '吗?"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("删除确认..."));
        EXPECT_EQ(stored(QStringLiteral("000003")), 2);
        rt::testing::answerNextMessageBox(1);
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        // Lets events queued by the delete run before the replaced row is read.
        flush();
        // The deleted item left the form for a new one.
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(f.dw_master->GetItemString(1, kName), QString());
    });
    // 乙 survives although it has the same number. A delete by yw_code would have taken both, so
    // the item has to be identified by its own serial.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE name = '乙'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 1);
}

TEST_F(FormTest, DeleteOfAnUnsavedItemSaysSoAndDeletesNothing)
{
    // With 000001 stored the new item is numbered 000002. The stored one is there to show that the
    // delete does not fall on some other row.
    addItem(QStringLiteral("000001"), QStringLiteral("已存"));
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        f.cb_delete->setEnabled(true);
        rt::testing::clearMessages();
        // The result is 0, as after 否: nothing was deleted and nothing failed. No answer is queued
        // for a question, since there is no stored item to ask about.
        EXPECT_EQ(f.wf_delete(), 0);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("这条记录还没有存盘，没有可删除的数据"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 1);
}

} // namespace

namespace {

TEST_F(FormTest, FailedSaveRollsBackAndKeepsTheInput)
{
    // The trigger refuses each insert after the form's own checks have passed. In SQLite, ABORT
    // undoes the failing statement but leaves the transaction open, so ending it is left to the
    // form.
    exec(QStringLiteral("CREATE TRIGGER refuse_items BEFORE INSERT ON table_标准化管理表 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        enter(*f.dw_master, kName, QStringLiteral("存不进去"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, -1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("请检查输入是否正确!"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(f.dw_master->GetItemString(1, kName), QStringLiteral("存不进去"));
        // The row must stay marked as modified. If the marks were cleared, the next save would
        // find nothing to write and the clerk's item would silently be left out.
        EXPECT_GT(f.dw_master->ModifiedCount(), 0);
        // Closing with 是 tries again and, refused again, stays open.
        rt::testing::answerNextMessageBox(1);
        rt::Close(&f);
        EXPECT_TRUE(f.isOpen());
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 0);
}

} // namespace

namespace {

TEST_F(FormTest, EnteredByOffersTheUsersAndStoresThePickedOne)
{
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        // The drop-down has a DataStore of its own, which is null when its DataWindow is not
        // there; the test is then skipped and does not fail.
        rt::dw::DataStore* users = f.dw_master->GetChild(QStringLiteral("salesman"));
        if (!users) {
            GTEST_SKIP() << "the users' drop-down is not in the library";
        }
        // The drop-down's rows are read through sqlca, so the names come from the two operators
        // that SetUp stored.
        users->SetTransObject(rt::sqlca);
        users->Retrieve();
        QStringList names;
        for (long r = 1; r <= users->RowCount(); ++r)
            names << users->GetItemString(r, QStringLiteral("username"));
        // Sorted because the order in which the users are offered is not part of this check.
        names.sort();
        EXPECT_EQ(names, (QStringList{QStringLiteral("li"), QStringLiteral("zhang")}));
        enter(*f.dw_master, kName, QStringLiteral("换录入人"));
        enter(*f.dw_master, QStringLiteral("salesman"), QStringLiteral("li"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    // GTEST_SKIP and ASSERT leave only the lambda above, so the test goes on here and has to ask
    // whether the form part really ran before it counts rows.
    if (!HasFatalFailure() && !IsSkipped()) {
        // The picked user goes into salesman, while human keeps the user who was signed in.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE salesman = 'li' AND human = 'zhang'")), 1);
    }
}

} // namespace

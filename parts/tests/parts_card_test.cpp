// The part card as a clerk uses it: the proposed code, the pinyin code, the
// save and its refusals, the delete and the answer to the opener.
#include "parts_db.h"
#include "runtime/sql/testdb.h"

#include "realinput.h"

#include "base/string_utils.h"
#include "partstock/posting.h"
#include "runtime/ui/keys.h"

#include <QKeyEvent>
#include <QTest>

using parts::w_car_partinfo_insert;

namespace {

// These two names serve both as DataWindow columns and as columns of ba_car_partinfo_list, so they
// go unchanged to GetItemString, SetColumn and the SQL in stored().
const QString kCode = QStringLiteral("配件编码");
const QString kName = QStringLiteral("配件名称");

class PartCard : public PartsTest {
protected:
    // The base class has to run first because it creates the tables fillParts writes to. The four
    // parts end at code 00000004, which is why an ADD card in these tests proposes 00000005 unless
    // the test replaces the rows.
    void SetUp() override
    {
        PartsTest::SetUp();
        fillParts();
    }
    // Reads one field of a part from the table instead of the card, so a test sees what the save
    // wrote. A column name cannot be a bound parameter in SQL, so col is spliced into the text and
    // must be a plain column name; the code is bound.
    static QString stored(const QString& col, const QString& code)
    {
        return text(QStringLiteral("SELECT %1 FROM ba_car_partinfo_list WHERE 配件编码 = :c").arg(col), {code});
    }
};

// The proposal follows the numeric largest of the stored 8-digit codes and
// is never a stored code, whatever codes clerks typed.
TEST_F(PartCard, ProposalFollowsTheLargestEightDigitCode)
{
    // The largest code is raised by one and padded to eight digits: 00000041 gives 00000042. After
    // 99999999 the number simply grows to nine digits. An empty table starts at 00000001, the same
    // result as a table holding just 00000000.
    const struct {
        QStringList stored;
        const char* next;
    } cases[] = {
        {{}, "00000001"},
        {{"00000000"}, "00000001"},
        {{"00000041"}, "00000042"},
        {{"99999999"}, "100000000"},
        {{"A100", "00000001"}, "00000002"},        // A100 sorts above the numbers
        {{"X12345678", "00000007"}, "00000008"},   // not an 8-digit code
    };
    for (const auto& c : cases) {
        // The fixture's parts have to go first, since their 00000004 would otherwise decide the
        // proposal for the smaller cases.
        exec(QStringLiteral("DELETE FROM ba_car_partinfo_list"));
        for (const QString& code : c.stored)
            exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码, 配件名称) VALUES (:c, '件')"), {code});
        // The clerk works in the card while it is open, so the proposal is copied out here and
        // compared after runCard has returned.
        QString proposed;
        runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
            proposed = w.dw_master->GetItemString(1, kCode);
        });
        EXPECT_EQ(proposed, QString::fromUtf8(c.next)) << c.stored.join(u',').toStdString();
        // Opening a card and closing it again reads the codes but must not leave a transaction
        // open on the shared connection.
        EXPECT_FALSE(rt::sqlca.hasPendingWork());
    }
}

// Another desk saves the code this card proposed: the save takes the next
// free code and says "存盘成功!", never "配件编码已存在".
TEST_F(PartCard, AProposalTakenMeanwhileIsTakenAnewAtTheSave)
{
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        ASSERT_EQ(w.dw_master->GetItemString(1, kCode), QStringLiteral("00000005"));
        // The other desk has its own connection to the same database. It commits and disconnects
        // before the card saves; an open write transaction would hold SQLite's write lock, and the
        // save would meet the lock instead of the taken code.
        rt::Transaction other;
        rt::sql::testing::sameDatabase(other, rt::sqlca);
        ASSERT_EQ(other.Connect(), 0);
        ASSERT_EQ(other.Execute(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码, 配件名称) VALUES ('00000005', '别的')")), 0);
        ASSERT_EQ(other.Commit(), 0);
        other.Disconnect();
        ASSERT_EQ(w.dw_master->SetColumn(kName), 1);
        ASSERT_NE(w.dw_master->editor(), nullptr);
        // Chinese characters have no Qt key code, so the events carry key 0 and the character as
        // text. AcceptText is not called afterwards: the click on the save button has to store the
        // name just as it was typed.
        for (const QChar ch : QStringLiteral("刹车片")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w.dw_master->editor(), &press);
        }
        QTest::mouseClick(w.cb_update->widget(), Qt::LeftButton);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join(u'|').toStdString();
        // The card itself must move on to the new code. If it still showed 00000005, a later save
        // or delete on it would address the other desk's part.
        EXPECT_EQ(w.dw_master->GetItemString(1, kCode), QStringLiteral("00000006"));
    });
    // Both rows are read back, to show that the other desk's part kept its name and that the typed
    // name went to the next code.
    EXPECT_EQ(stored(kName, QStringLiteral("00000005")), QStringLiteral("别的"));
    EXPECT_EQ(stored(kName, QStringLiteral("00000006")), QStringLiteral("刹车片"));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
}

TEST_F(PartCard, NewCardProposesTheNextCodeAndTheCategory)
{
    QString code, category;
    // The third argument of request is the category; the new card is expected to carry it in 商品类别.
    const auto answer = runCard(request(QStringLiteral("ADD"), {}, QStringLiteral("轮胎")), [&](w_car_partinfo_insert& w) {
        EXPECT_EQ(w.title(), QStringLiteral("配件信息登记"));
        code = w.dw_master->GetItemString(1, kCode);
        category = w.dw_master->GetItemString(1, QStringLiteral("商品类别"));
        // The drop-downs offer the code tables.
        const struct {
            const char* column;
            long rows;
        } drops[] = {{"商品类别", 3}, {"单位", 2}, {"所属车型", 2}, {"供应商", 1}};
        // The expected counts are the rows fillParts puts into the code tables: three categories,
        // two units, two vehicle types and one supplier. The pointer starts as null so that a
        // GetChild which sets nothing is noticed before RowCount is called.
        for (const auto& d : drops) {
            rt::dw::DataStore* child = nullptr;
            ASSERT_EQ(w.dw_master->GetChild(QString::fromUtf8(d.column), child), 1) << d.column;
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->RowCount(), d.rows) << d.column;
        }
    });
    EXPECT_EQ(code, QStringLiteral("00000005"));
    EXPECT_EQ(category, QStringLiteral("轮胎"));
    // Closed without saving: the answer names the card's code all the same.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("00000005"));
}

TEST_F(PartCard, TypingTheNameFillsThePinyinCode)
{
    QString pinyin;
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        // The first half raises editchanged by hand, with no editor and no keys, so it tests the
        // event's own work. The second half reaches the same result through key presses.
        ASSERT_EQ(w.dw_master->SetColumn(kName), 1);
        w.dw_master->TriggerEvent(QStringLiteral("editchanged"), rt::Args{1L, QStringLiteral("刹车"), QStringLiteral("刹车")});
        pinyin = w.dw_master->GetItemString(1, QStringLiteral("拼音码"));
    });
    // The expected code comes from f_get_py, so the test ties the field to that function and not
    // to particular letters. The check for emptiness keeps two empty strings from passing as a
    // match.
    EXPECT_EQ(pinyin, base::f_get_py(QStringLiteral("刹车")));
    EXPECT_FALSE(pinyin.isEmpty());
    // Typed into the field itself.
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        ASSERT_EQ(w.dw_master->SetColumn(kName), 1);
        ASSERT_NE(w.dw_master->editor(), nullptr);
        for (const QChar ch : QStringLiteral("轮胎")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w.dw_master->editor(), &press);
        }
        // Read while the editor is still open and without AcceptText, so the pinyin code has to
        // follow the typing and not wait for the field to be left.
        pinyin = w.dw_master->GetItemString(1, QStringLiteral("拼音码"));
    });
    EXPECT_EQ(pinyin, base::f_get_py(QStringLiteral("轮胎")));
}

TEST_F(PartCard, SaveRefusesMissingFieldsAndStoredCodes)
{
    // Blanks count as missing, for the code and for the name. A stored code is refused under a
    // different title than a missing field. The last case uses the free code 00000009, so that the
    // blank name is the one thing left to refuse.
    const struct {
        const char* code;
        const char* name;
        const char* title;
        const char* message;
    } cases[] = {
        {"   ", "刹车片", "正在存盘...", "配件编码'' 字段不能为空!"},
        {"00000002", "刹车片", "提示", "配件编码已存在！请重新输入！"},
        {"00000009", "  ", "正在存盘...", "配件名称'' 字段不能为空!"},
    };
    for (const auto& c : cases) {
        // Without this, a save that showed nothing could pass on the message of the case before.
        rt::testing::clearMessages();
        runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
            enter(*w.dw_master, kCode, QString::fromUtf8(c.code));
            enter(*w.dw_master, kName, QString::fromUtf8(c.name));
            // The refusal is the return value -1 together with a message; the count below shows
            // that the table still holds just the four parts of the fixture.
            EXPECT_EQ(w.wf_save(), -1);
        });
        EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(c.title)) << c.message;
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list")), 4) << c.message;
    }
}

TEST_F(PartCard, NewPartIsStoredAndCanBeCorrectedOnTheSameCard)
{
    const auto answer = runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        // The code is left alone, so the part goes in under the proposed 00000005.
        enter(*w.dw_master, kName, QStringLiteral("刹车片"));
        enter(*w.dw_master, QStringLiteral("当前数量"), QStringLiteral("12"));
        w.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // A correction after the first save is saved, not taken for a
        // duplicate of itself.
        enter(*w.dw_master, QStringLiteral("当前数量"), QStringLiteral("15"));
        w.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    // One row after two saves means the second one updated the part instead of inserting it again.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = '00000005'")), 1);
    // Compared as a number, so that 15 and 15.0 as stored text count as equal.
    EXPECT_EQ(stored(QStringLiteral("当前数量"), QStringLiteral("00000005")).toDouble(), 15.0);
    // The upper stock limit was not entered, and a field left blank must not turn into a number
    // such as 0 in the table.
    EXPECT_TRUE(stored(QStringLiteral("库存上限"), QStringLiteral("00000005")).isEmpty());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("00000005"));
}

// The stock typed on the card moves the mirror of the part's size by what
// it changed: a new part's mirror row is made, a correction moves it by the
// difference. A mirror that refuses keeps the archive as it was, and a stock
// another desk moved since the card read it is not overwritten.
TEST_F(PartCard, TheStockTypedOnTheCardMovesTheMirrorAlong)
{
    auto both = [](const QString& code) {
        return text(QStringLiteral("SELECT printf('%.2f', 当前数量) FROM ba_car_partinfo_list WHERE 配件编码 = :c"), {code})
            + u'/'
            + text(QStringLiteral("SELECT COALESCE(printf('%.2f', sum(kcl)), '<none>') FROM kivu_car_part_stock "
                                  "WHERE pjbm = :c AND gg = 'FD-2'"),
                   {code});
    };
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        enter(*w.dw_master, kName, QStringLiteral("刹车片"));
        enter(*w.dw_master, QStringLiteral("配件规格"), QStringLiteral("FD-2"));
        enter(*w.dw_master, QStringLiteral("当前数量"), QStringLiteral("12"));
        w.cb_update->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        const QString code = w.dw_master->GetItemString(1, kCode);
        EXPECT_EQ(both(code), QStringLiteral("12.00/12.00"));
        // Going from 12 to 15 must move the mirror by 3. If the whole new figure were posted
        // again, the mirror would read 27.00.
        enter(*w.dw_master, QStringLiteral("当前数量"), QStringLiteral("15"));
        w.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(both(code), QStringLiteral("15.00/15.00"));

        // The trigger fires on an update of kcl, so it needs the mirror row the first save made.
        // RAISE(ABORT) fails that statement, and the save has to take back whatever it had already
        // written to the archive.
        exec(QStringLiteral("CREATE TRIGGER no_mirror BEFORE UPDATE OF kcl ON kivu_car_part_stock "
                            "BEGIN SELECT RAISE(ABORT, '配件库存已锁定'); END"));
        enter(*w.dw_master, QStringLiteral("当前数量"), QStringLiteral("9"));
        EXPECT_EQ(w.wf_save(), -1);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(both(code), QStringLiteral("15.00/15.00"));
        exec(QStringLiteral("DROP TRIGGER no_mirror"));
        // The 9 is not entered again: the failed save left it on the card as an unsaved change,
        // and the same call now stores it.
        EXPECT_EQ(w.wf_save(), 1);
        EXPECT_EQ(both(code), QStringLiteral("9.00/9.00"));

        // Another desk takes 2 out meanwhile: the card's 20 is refused.
        ASSERT_TRUE(partstock::post(code, QStringLiteral("FD-2"), rt::Decimal(-2)));
        // Committed on its own, so that the rollback of the refused save cannot undo the posting.
        // The archive and the mirror now stand at 9 - 2 = 7, while the card still believes it read
        // 9; writing 20 would lose the movement.
        ASSERT_EQ(rt::sqlca.Commit(), 0);
        enter(*w.dw_master, QStringLiteral("当前数量"), QStringLiteral("20"));
        EXPECT_EQ(w.wf_save(), -1);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(both(code), QStringLiteral("7.00/7.00"));
        // The refused 20 is still unsaved on the card. The answer is queued here for a question
        // that may come as the card closes, after this block has ended.
        rt::testing::answerNextMessageBox(2);
    });
}

TEST_F(PartCard, ModifyKeepsTheCodeAndAFailedWriteKeepsTheEdit)
{
    runCard(request(QStringLiteral("MOD"), QStringLiteral("00000002")), [&](w_car_partinfo_insert& w) {
        ASSERT_EQ(w.dw_master->RowCount(), 1);
        // The code identifies the stored part, so a card opened with MOD protects the field
        // against typing.
        EXPECT_EQ(w.dw_master->Describe(QStringLiteral("配件编码.protect")), QStringLiteral("1"));
        enter(*w.dw_master, QStringLiteral("配件规格"), QStringLiteral("12R22.5"));
        // The table cannot be written: the save says so and keeps the edit.
        exec(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON ba_car_partinfo_list BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        EXPECT_EQ(w.wf_save(), -1);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("请检查输入是否正确!"));
        // The row must still count as modified after the failure. If its update flags had been
        // reset, the next save would find nothing to write and the edit would be lost without a
        // word.
        EXPECT_EQ(w.dw_master->ModifiedCount(), 1);
        exec(QStringLiteral("DROP TRIGGER no_update"));
        // Saves the same edit with nothing typed again, which works because the flags survived the
        // failure.
        EXPECT_EQ(w.wf_save(), 1);
    });
    EXPECT_EQ(stored(QStringLiteral("配件规格"), QStringLiteral("00000002")), QStringLiteral("12R22.5"));
}

TEST_F(PartCard, ShowIsReadOnly)
{
    runCard(request(QStringLiteral("SHOW"), QStringLiteral("00000001")), [&](w_car_partinfo_insert& w) {
        EXPECT_EQ(w.dw_master->GetItemString(1, kName), QStringLiteral("机油滤清器"));
        // The three buttons that could change the archive are off. The DataWindow is checked
        // separately below, because disabled buttons alone would still let a clerk type into the
        // fields.
        EXPECT_FALSE(w.cb_update->enabled());
        EXPECT_FALSE(w.cb_new->enabled());
        EXPECT_FALSE(w.cb_delete->enabled());
        EXPECT_EQ(w.dw_master->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
    });
}

TEST_F(PartCard, DeleteAsksThenRemovesThePartAndStartsANewCard)
{
    const auto answer = runCard(request(QStringLiteral("MOD"), QStringLiteral("00000004")), [&](w_car_partinfo_insert& w) {
        // Answer 2 declines the confirmation. The question still has to name the part, and the row
        // must be there afterwards.
        rt::testing::answerNextMessageBox(2);
        w.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("删除确认..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("真的要删除这条 '00000004 '吗?"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = '00000004'")), 1);
        // The part is in stock: a warning says so before anything goes.
        rt::testing::answerNextMessageBox(1);
        // Queued answers are used in the order they are given: the first accepts the confirmation,
        // this one accepts the stock warning that follows it. Both must be in place before the
        // click, since the click runs through both questions.
        rt::testing::answerNextMessageBox(1);
        w.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        const auto& shown = rt::testing::shownMessages();
        ASSERT_GE(shown.size(), 2u);
        // The success message comes last, so the warning is the one before it. Its 8 is the stock
        // fillParts gave to part 00000004.
        EXPECT_EQ(shown[shown.size() - 2].title, QStringLiteral("警告"));
        EXPECT_EQ(shown[shown.size() - 2].text,
                  QStringLiteral("配件 '00000004' 当前库存为 8，删除后无法恢复。\n仍然要删除吗?"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        // Lets events still waiting after the delete run before the new card is read.
        flush();
        // The new card proposes the next code after the largest left.
        EXPECT_EQ(w.dw_master->GetItemString(1, kCode), QStringLiteral("00000004"));
        // The code matches the deleted one because 00000003 is now the largest; the empty name
        // shows that this is a new card and not the old row left standing.
        EXPECT_EQ(w.dw_master->GetItemString(1, kName), QString());
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件名称 = '雨刮片'")), 0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("00000004"));
}

// Deleting what was never stored reports no success; a part named by
// documents is deleted only after the warning, and No keeps it.
TEST_F(PartCard, DeleteWarnsAndNeverReportsWhatDidNotHappen)
{
    // The proposed 00000005 exists on the card and not in the table, so even a confirmed delete
    // has no row to remove and has to say so.
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        rt::testing::answerNextMessageBox(1);
        w.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("没有存盘的配件 '00000005'，没有删除任何数据"));
        EXPECT_FALSE(messageTexts().contains(QStringLiteral("数据删除成功")));
    });
    // With the stock at zero there is no stock to warn about, so the warning must come from the
    // documents. The two detail lines belong to CG1 and CG2, which makes the 2 documents named in
    // the message.
    exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 当前数量 = 0 WHERE 配件编码 = '00000003'"));
    exec(QStringLiteral("INSERT INTO kivu_car_part_sale_detail (yw_code, pjbm, num) VALUES ('CG1', '00000003', 1), ('CG2', '00000003', 2)"));
    runCard(request(QStringLiteral("MOD"), QStringLiteral("00000003")), [&](w_car_partinfo_insert& w) {
        // The first answer accepts the confirmation, the second declines the warning. wf_delete
        // then returns 0, and the warning stays the last message because nothing was deleted.
        rt::testing::answerNextMessageBox(1);
        rt::testing::answerNextMessageBox(2);
        EXPECT_EQ(w.wf_delete(), 0);
        EXPECT_EQ(rt::testing::lastMessage().text,
                  QStringLiteral("配件 '00000003' 有 2 张配件单据用到它，删除后无法恢复。\n仍然要删除吗?"));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::Exclamation);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = '00000003'")), 1);
    // Backing out after the warning must not leave a transaction open on the shared connection.
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
}

TEST_F(PartCard, ABlankCodeIsAnsweredAsEveryPart)
{
    const auto answer = runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        // Two blanks are entered over the proposal, so the answer has to treat a blank code like
        // no code. The percent sign is the SQL LIKE pattern that matches any text.
        enter(*w.dw_master, kCode, QStringLiteral("  "));
        w.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

// 新增 on a card typed and not stored asks first (取消 keeps it, 是 stores
// it, then a new card), and 打印 previews the card as it shows.
TEST_F(PartCard, NewAsksBeforeATypedCardGoesAndPrintPreviewsTheCard)
{
    dialog_probe::standIn({"w_printview"});
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        enter(*w.dw_master, kName, QStringLiteral("刹车片"));
        realinput::click(w.cb_2->widget());
        EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_printview")});
        // The preview gets the card's own DataWindow and not a copy read from the table; the part
        // is not stored yet, so the table could not supply it.
        EXPECT_EQ(dialog_probe::target, w.dw_master);
        EXPECT_EQ(dialog_probe::targetRows, 1);

        // Cleared so that the count below proves the button asked exactly one question. Answer 3
        // is 取消, which leaves the typed name where it was.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(3);
        realinput::click(w.cb_new->widget());
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
        EXPECT_EQ(w.dw_master->GetItemString(1, kName), QStringLiteral("刹车片"));
        // Answer 1 is 是: the card is stored as 00000005 first, and the new card then proposes
        // 00000006. In the other order the new card would propose the code still waiting to be
        // stored.
        rt::testing::answerNextMessageBox(1);
        realinput::click(w.cb_new->widget());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(w.dw_master->GetItemString(1, kCode), QStringLiteral("00000006"));
        EXPECT_TRUE(w.dw_master->GetItemString(1, kName).isEmpty());
        rt::testing::answerNextMessageBox(2);
        rt::Close(&w);
    });
    EXPECT_EQ(stored(kName, QStringLiteral("00000005")), QStringLiteral("刹车片"));
}

} // namespace

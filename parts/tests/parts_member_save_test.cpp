// The archive sheet's detail pane opened out over the list as a member
// record: Ctrl+S checks the member number, name and type, stores the record
// and shows it in the part list; a refused or failed save keeps the pane.
#include "parts_db.h"

#include "../../vehicles/tests/by_hand.h"
#include "other_workstation.h"

#include "runtime/ui/keys.h"

namespace {

using parts::w_car_partinfo_information;

class MemberSave : public ByHand<PartsTest> {
protected:
    void SetUp() override
    {
        ByHand<PartsTest>::SetUp();
        fillParts();
        w = openWindow<w_car_partinfo_information>(QStringLiteral("w_car_partinfo_information"));
        ASSERT_NE(w, nullptr);
        // The pane, height 0 in the sheet's own layout, opened out over the list.
        w->dw_detail->Move(w->dw_list->x(), w->dw_list->y());
        w->dw_detail->Resize(w->dw_list->width(), 800);
        w->dw_detail->setBringToTop(true);
        realinput::settle();
    }

    // Ctrl+A empties the pane for a new record; the part card it opens is closed.
    void newMember()
    {
        rt::testing::onNextResponseWindow(
            [](rt::Window& card) { static_cast<parts::w_car_partinfo_insert&>(card).cb_close->TriggerEvent(QStringLiteral("clicked")); });
        rt::testing::pressKey(*w, 'A', rt::KeyFlagCtrl);
        realinput::settle();
        ASSERT_EQ(w->dw_detail->RowCount(), 1);
    }

    // Types into the pane's field over what it holds.
    void fill(const QString& column, const QString& value)
    {
        if (value.isEmpty())
            return;
        clickField(*w->dw_detail, column);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(value));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    }

    QStringList ctrlS()
    {
        rt::testing::clearMessages();
        clickField(*w->dw_detail, QStringLiteral("vch_linktel"));
        realinput::key(Qt::Key_S, Qt::ControlModifier);
        realinput::settle();
        return messageTexts();
    }

    static long long members(const QString& where = QStringLiteral("1 = 1"))
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ba_car_member_info WHERE ") + where);
    }

    w_car_partinfo_information* w = nullptr;
};

TEST_F(MemberSave, TheThreeRequiredItemsAreCheckedInTurn)
{
    const struct {
        const char* number;
        const char* name;
        const char* type;
        const char* said;
        const char* column;
    } cases[] = {
        {"", "张三", "01", "会员编号不能为空!", "vch_memberno"},
        {"   ", "张三", "01", "会员编号不能为空!", "vch_memberno"},
        {"", "", "", "会员编号不能为空!", "vch_memberno"},
        {"M001", "  ", "01", "会员名称不能为空!", "vch_membername"},
        {"M001", "张三", " ", "会员类型不能为空!", "ch_member_typeno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + "|" + c.name + "|" + c.type);
        if (w->ib_modify)
            rt::testing::answerNextMessageBox(2);
        ASSERT_NO_FATAL_FAILURE(newMember());
        fill(QStringLiteral("vch_memberno"), QString::fromUtf8(c.number));
        fill(QStringLiteral("vch_membername"), QString::fromUtf8(c.name));
        fill(QStringLiteral("ch_member_typeno"), QString::fromUtf8(c.type));
        EXPECT_EQ(ctrlS(), QStringList({QString::fromUtf8(c.said)}));
        EXPECT_EQ(w->dw_detail->GetColumnName(), QString::fromUtf8(c.column));
        EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(kApp));
        EXPECT_EQ(members(), 0);
        EXPECT_EQ(w->dw_list->RowCount(), 4);
        EXPECT_EQ(w->dw_detail->RowCount(), 1);
        // Only typing marks the pane as changed.
        EXPECT_EQ(w->ib_modify, *c.number || *c.name || *c.type);
    }
    // A tab is a value: only spaces count as blank. The field's editor takes
    // no control characters, so the tab is put into the record itself.
    rt::testing::answerNextMessageBox(2);
    ASSERT_NO_FATAL_FAILURE(newMember());
    ASSERT_EQ(w->dw_detail->SetItem(1, QStringLiteral("vch_memberno"), QStringLiteral("\t")), 1);
    fill(QStringLiteral("vch_membername"), QStringLiteral("李四"));
    fill(QStringLiteral("ch_member_typeno"), QStringLiteral("02"));
    EXPECT_EQ(ctrlS(), QStringList());
    EXPECT_EQ(members(QStringLiteral("vch_memberno = '\t'")), 1);
}

TEST_F(MemberSave, ANewMemberIsStoredAndShownThenChanged)
{
    ASSERT_NO_FATAL_FAILURE(newMember());
    fill(QStringLiteral("vch_memberno"), QStringLiteral("M001"));
    fill(QStringLiteral("vch_membername"), QStringLiteral("张三"));
    fill(QStringLiteral("ch_member_typeno"), QStringLiteral("01"));
    fill(QStringLiteral("vch_linktel"), QStringLiteral("13800001111"));
    fill(QStringLiteral("ch_cardflag"), QStringLiteral("1"));
    fill(QStringLiteral("dt_limit"), QStringLiteral("20271231"));
    fill(QStringLiteral("num_limit"), QStringLiteral("500"));
    fill(QStringLiteral("vch_create_operid"), QStringLiteral("op1"));
    fill(QStringLiteral("dt_create"), QStringLiteral("20270101"));
    fill(QStringLiteral("ch_state"), QStringLiteral("A"));
    ASSERT_TRUE(w->ib_modify);
    EXPECT_EQ(ctrlS(), QStringList());
    EXPECT_FALSE(w->ib_modify);

    // Committed: another workstation reads it.
    OtherWorkstation other;
    ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("parts.db"))));
    QString name;
    ASSERT_EQ(other.tr.SelectInto(QStringLiteral("SELECT vch_membername FROM ba_car_member_info WHERE vch_memberno = 'M001'"), {},
                                  {rt::Into(name)}),
              0)
        << other.tr.SQLErrText.toStdString();
    EXPECT_EQ(name, QStringLiteral("张三"));
    other.tr.Rollback();

    // The list has the record as a new, current and only highlighted row.
    ASSERT_EQ(w->dw_list->RowCount(), 5);
    EXPECT_EQ(w->dw_list->GetRow(), 5);
    EXPECT_TRUE(w->dw_list->IsSelected(5));
    for (long r = 1; r <= 4; ++r)
        EXPECT_FALSE(w->dw_list->IsSelected(r)) << r;
    for (const char* item : {"vch_memberno", "vch_membername", "ch_member_typeno", "vch_linktel", "ch_cardflag", "dt_limit",
                             "num_limit", "vch_create_operid", "dt_create", "ch_state"}) {
        const QString c = QString::fromUtf8(item);
        EXPECT_EQ(w->dw_list->GetItemValue(5, c).toString(), w->dw_detail->GetItemValue(1, c).toString()) << item;
        EXPECT_FALSE(w->dw_list->GetItemValue(5, c).isNull()) << item;
    }
    EXPECT_EQ(w->dw_list->GetItemDate(5, QStringLiteral("dt_limit")), QDate(2027, 12, 31));
    EXPECT_EQ(w->dw_list->GetItemNumber(5, QStringLiteral("num_limit")), 500.0);

    // The stored record changed: the list's current row takes it, no row is added.
    fill(QStringLiteral("vch_membername"), QStringLiteral("张三丰"));
    EXPECT_EQ(ctrlS(), QStringList());
    EXPECT_EQ(members(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT vch_membername FROM ba_car_member_info WHERE vch_memberno = 'M001'")), QStringLiteral("张三丰"));
    ASSERT_EQ(w->dw_list->RowCount(), 5);
    EXPECT_EQ(w->dw_list->GetItemString(5, QStringLiteral("vch_membername")), QStringLiteral("张三丰"));
}

TEST_F(MemberSave, AFailedWriteIsToldAndKeepsThePane)
{
    exec(QStringLiteral("INSERT INTO ba_car_member_info (vch_memberno, vch_membername, ch_member_typeno) VALUES ('M001', '王五', '01')"));
    ASSERT_NO_FATAL_FAILURE(newMember());
    fill(QStringLiteral("vch_memberno"), QStringLiteral("M001"));
    fill(QStringLiteral("vch_membername"), QStringLiteral("张三"));
    fill(QStringLiteral("ch_member_typeno"), QStringLiteral("02"));
    const QStringList said = ctrlS();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("数据出现异常，保存失败!"))) << said[0].toStdString();
    EXPECT_GT(said[0].size(), QStringLiteral("数据出现异常，保存失败!").size()) << "the error text is missing";
    EXPECT_EQ(members(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT vch_membername FROM ba_car_member_info WHERE vch_memberno = 'M001'")), QStringLiteral("王五"));
    EXPECT_TRUE(w->ib_modify);
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    EXPECT_EQ(w->dw_detail->GetItemString(1, QStringLiteral("vch_membername")), QStringLiteral("张三"));
    EXPECT_TRUE(rt::dw::isNewRow(*w->dw_detail, 1));
    // Closing asks; Yes saves, fails again, and the sheet stays open.
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    const QPointer<w_car_partinfo_information> sheet(w);
    rt::testing::pressKey(*w, 'X', rt::KeyFlagCtrl);
    realinput::settle();
    const QStringList asked = messageTexts();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QStringLiteral("数据有改动，是否保存?"));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("数据出现异常，保存失败!")));
    ASSERT_TRUE(rt::IsValid(sheet));
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(members(), 1);
    // Another number: the same pane saves.
    fill(QStringLiteral("vch_memberno"), QStringLiteral("M002"));
    EXPECT_EQ(ctrlS(), QStringList());
    EXPECT_EQ(members(), 2);
    EXPECT_EQ(w->dw_list->RowCount(), 5);
}

} // namespace

// A vehicle's insurance renewed by hand from the renewal list, with real
// keys and clicks only: the list's first day typed into its picker and 检索
// clicked, 新增 clicked on the toolbar, the vehicle whose policy runs out
// chosen in the picker, the new policy typed and its insurers and cover
// picked with F4 and the arrow keys, 保存 clicked; the vehicle archive then
// holds the new policy and the list shows the renewal. 修改 opens it again:
// a changed expiry closed with Esc asks, 否 keeps the archive as it was, 是
// stores the change and moves the archive's expiry once more.
#include "expire_fixture.h"

#include "../../vehicles/tests/by_hand.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

#include <QDateTimeEdit>

namespace {

const QString kVehicle = QStringLiteral("鄂A12301");

class ExpireByHand : public ByHand<ExpireTest> {
protected:
    // The day a date column of the vehicle archive holds.
    static QDate archived(const char* column)
    {
        rt::Value v;
        EXPECT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT %1 FROM table_车辆登记表 WHERE 车牌号码 = :p").arg(QString::fromUtf8(column)),
                                       {kVehicle}, {rt::Into(v)}),
                  0)
            << rt::sqlca.SQLErrText.toStdString();
        return v.toDateTime().date();
    }

    // The toolbar button (新增, or 修改 on the current record) opens the
    // form; `clerk` works in it.
    template <class F> static void openForm(List& list, const QString& button, F&& clerk)
    {
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<Form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            clerk(*f);
        });
        clickTool(*list.dw_toolbar, button);
        ASSERT_TRUE(opened) << button.toStdString() << " opened no form";
    }
};

TEST_F(ExpireByHand, ARenewalTypedInMovesTheArchiveAndIsListed)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_insurance_expire_register_list"), nullptr, &opened), 1);
    auto* list = qobject_cast<List*>(opened);
    ASSERT_NE(list, nullptr);
    const QDate today = QDate::currentDate();
    typeDate(*list->uo_1, today.addDays(-7));
    realinput::click(list->cb_1->widget());
    EXPECT_EQ(list->dw_report->RowCount(), 0);

    openForm(*list, QStringLiteral("新增"), [&](Form& form) {
        Form* f = &form;
        auto& dw = *f->dw_master;
        pickVehicle(*f, kVehicle, QStringLiteral("车牌号"), PickBy::F4);
        // The policy that runs out stands as the old one.
        EXPECT_EQ(dw.GetItemDateTime(1, QStringLiteral("原保险到期时间")).date(), QDate(2026, 2, 28));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("原保单号")), QStringLiteral("SY-OLD"));
        typeField(dw, QStringLiteral("新保单号"), QStringLiteral("SY-2027"));
        pickFromList(dw, QStringLiteral("新保险公司"), QStringLiteral("太平洋"));
        typeField(dw, QStringLiteral("新保险到期时间"), QStringLiteral("2027-02-28"));
        typeField(dw, QStringLiteral("新投保金额"), QStringLiteral("3500.25"));
        pickFromList(dw, QStringLiteral("新投保险种"), QStringLiteral("车损险"));
        typeField(dw, QStringLiteral("新强险单号"), QStringLiteral("JQ-2027"));
        pickFromList(dw, QStringLiteral("新强险保险公司"), QStringLiteral("人寿"));
        typeField(dw, QStringLiteral("新强险到期时间"), QStringLiteral("2027-03-01"));
        typeField(dw, QStringLiteral("新强险保险金额"), QStringLiteral("1100"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        // Stored: Esc closes without a question.
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the stored renewal open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    });

    // The archive holds the new policy; the renewal keeps the old one.
    EXPECT_EQ(archived("保险到期时间"), QDate(2027, 2, 28));
    EXPECT_EQ(archived("强险到期时间"), QDate(2027, 3, 1));
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 || '/' || 保险公司 || '/' || 投保险种 || '/' || 交强险保单号 || '/' || 强保险保险公司 "
                                  "FROM table_车辆登记表 WHERE 车牌号码 = :p"),
                   {kVehicle}),
              QStringLiteral("SY-2027/太平洋/车损险/JQ-2027/人寿"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = :p AND 保险金额 = 3500.25 AND 强险保额 = 1100"),
                    {kVehicle}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 车牌号 = :p AND 原保单号 = 'SY-OLD' "
                                   "AND 新保单号 = 'SY-2027' AND 编号 = '000001'"),
                    {kVehicle}),
              1);

    // The list, read again when the form answered, shows the renewal.
    ASSERT_EQ(list->dw_report->RowCount(), 1);
    EXPECT_EQ(list->dw_report->GetItemString(1, QStringLiteral("车牌号")), kVehicle);
    EXPECT_EQ(list->dw_report->GetItemDateTime(1, QStringLiteral("新保险到期时间")).date(), QDate(2027, 2, 28));

    // A later expiry typed and Esc: the question; 否 stores nothing.
    openForm(*list, QStringLiteral("修改"), [&](Form& f) {
        typeField(*f.dw_master, QStringLiteral("新保险到期时间"), QStringLiteral("2027-06-30"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(&f) && f.isOpen()) << "否 left the form open";
    });
    EXPECT_EQ(archived("保险到期时间"), QDate(2027, 2, 28));

    // Typed again, Esc and 是: stored, the archive's expiry moves with it.
    openForm(*list, QStringLiteral("修改"), [&](Form& f) {
        typeField(*f.dw_master, QStringLiteral("新保险到期时间"), QStringLiteral("2027-06-30"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
        EXPECT_FALSE(rt::IsValid(&f) && f.isOpen()) << "the stored renewal left the form open";
    });
    EXPECT_EQ(archived("保险到期时间"), QDate(2027, 6, 30));
    EXPECT_EQ(archived("强险到期时间"), QDate(2027, 3, 1));
    ASSERT_EQ(list->dw_report->RowCount(), 1);
    EXPECT_EQ(list->dw_report->GetItemDateTime(1, QStringLiteral("新保险到期时间")).date(), QDate(2027, 6, 30));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 1);
}

// The new policy typed in the order the form shows it, from the plate on
// with Tab alone: the commercial policy's box line by line, then the
// compulsory policy's, then the remark; every text lands in the field it
// was typed for.
TEST_F(ExpireByHand, TheNewPolicyIsTypedInTheOrderTheFormShowsIt)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_insurance_expire_register_list"), nullptr, &opened), 1);
    auto* list = qobject_cast<List*>(opened);
    ASSERT_NE(list, nullptr);
    const struct {
        const char* field;
        const char* typed;   // nothing: the field keeps what it holds
    } fields[] = {
        {"新保单号", "SY-2027"},      {"新保险公司", "太平洋"},     {"新投保时间", ""},
        {"新保险到期时间", "2027-02-28"}, {"新投保金额", "3500.25"},   {"新投保险种", "车损险"},
        {"新强险单号", "JQ-2027"},    {"新强险保险公司", "人寿"},   {"新强险投保时间", ""},
        {"新强险到期时间", "2027-03-01"}, {"新强险保险金额", "1100"},  {"备注", "续保"},
    };
    openForm(*list, QStringLiteral("新增"), [&](Form& f) {
        auto& dw = *f.dw_master;
        pickVehicle(f, kVehicle, QStringLiteral("车牌号"), PickBy::F4);
        clickField(dw, QStringLiteral("车牌号"));
        for (const auto& c : fields) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            ASSERT_EQ(keysAt(f), QStringLiteral("dw_master.") + QString::fromUtf8(c.field));
            if (*c.typed)
                typeOver(QString::fromUtf8(c.typed));
        }
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        pressEsc();
    });
    EXPECT_EQ(text(QStringLiteral("SELECT 新保单号 || '/' || 新保险公司 || '/' || 新投保险种 || '/' || 新强险单号 || '/' || "
                                  "新强险保险公司 || '/' || 备注 FROM table_保险历史记录表 WHERE 车牌号 = :p"),
                   {kVehicle}),
              QStringLiteral("SY-2027/太平洋/车损险/JQ-2027/人寿/续保"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 车牌号 = :p "
                                   "AND 新投保金额 = 3500.25 AND 新强险保险金额 = 1100"),
                    {kVehicle}),
              1);
    EXPECT_EQ(archived("保险到期时间"), QDate(2027, 2, 28));
    EXPECT_EQ(archived("强险到期时间"), QDate(2027, 3, 1));
}

// The "..." that picks the vehicle stands beside the plate, on its line and
// clear of every field around it (登记人 under it, 车主姓名 after it).
// The new policy's insurers and kind of cover are chosen from their lists:
// a text typed that names no entry is refused in the field's words and the
// field keeps what it held; an entry typed whole is taken.
TEST_F(ExpireByHand, TheNewPolicysInsurersAndCoverRefuseATextTheirListDoesNotOffer)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_insurance_expire_register_list"), nullptr, &opened), 1);
    auto* list = qobject_cast<List*>(opened);
    ASSERT_NE(list, nullptr);
    const struct {
        const char* column;
        const char* caption;
        const char* listed;
    } cases[] = {
        {"新保险公司", "新保险公司", "太平洋"},
        {"新投保险种", "新投保险种", "车损险"},
        {"新强险保险公司", "新强险保险公司", "人寿"},
    };
    openForm(*list, QStringLiteral("新增"), [&](Form& form) {
        auto& dw = *form.dw_master;
        for (const auto& c : cases) {
            const QString column = QString::fromUtf8(c.column);
            SCOPED_TRACE(c.column);
            const QString before = dw.GetItemString(1, column);
            rt::testing::clearMessages();
            clickField(dw, column);
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QStringLiteral("XX")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“%1”输入的值“XX”不符合要求").arg(QString::fromUtf8(c.caption))}));
            EXPECT_EQ(dw.GetItemString(1, column), before) << "the unlisted text was stored";
            EXPECT_EQ(dw.GetColumnName(), column) << "the cursor left the refused field";
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QString::fromUtf8(c.listed)));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemString(1, column), QString::fromUtf8(c.listed));
        }
        rt::testing::answerNextMessageBox(2);
        rt::Close(&form);
        realinput::settle();
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 0);
    rt::Close(list);
    realinput::settle();
}

TEST_F(ExpireByHand, ThePickerButtonStandsBesideThePlateClearOfTheOtherFields)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_insurance_expire_register_list"), nullptr, &opened), 1);
    auto* list = qobject_cast<List*>(opened);
    ASSERT_NE(list, nullptr);
    openForm(*list, QStringLiteral("新增"), [](Form& f) {
        auto& dw = *f.dw_master;
        QWidget* button = f.cb_1->widget();
        ASSERT_TRUE(button && button->isVisible());
        // The button's place in the record's own coordinates.
        const QRect at(dw.viewport()->mapFrom(button->window(), button->mapTo(button->window(), QPoint(0, 0))),
                       button->size());
        const QRect plate = dw.itemRect(1, QStringLiteral("车牌号"));
        ASSERT_FALSE(plate.isEmpty());
        EXPECT_GE(at.left(), plate.right()) << "the button covers the plate";
        EXPECT_TRUE(at.top() <= plate.center().y() && plate.center().y() <= at.bottom()) << "the button is off the plate's line";
        for (const char* other : {"车主姓名", "登记人", "录入时间", "编号"}) {
            const QRect r = dw.itemRect(1, QString::fromUtf8(other));
            EXPECT_FALSE(r.intersects(at)) << "the button overlaps " << other;
        }
        rt::testing::answerNextMessageBox(2);
        pressEsc();
    });
    rt::Close(list);
}

} // namespace

namespace {

// The renewal list's condition dates refused as 检索 is clicked at once: each
// is told by its own name (日期从, and 日期到 for the last day beside it), and
// the list is not read.
TEST_F(ExpireByHand, TheListsConditionDatesAreRefusedByTheirOwnNames)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_insurance_expire_register_list"), nullptr, &opened), 1);
    auto* list = qobject_cast<List*>(opened);
    ASSERT_NE(list, nullptr);
    realinput::settle();
    const auto reads = countReads(*list->dw_report);
    const struct {
        base::uo_comctl_datetime* picker;
        const char* typed;
        const char* told;
    } cases[] = {
        {list->uo_1, "777", "“日期从”输入的值“777”不符合要求"},
        {list->uo_2, "2023-02-29", "“日期到”输入的值“2023-02-29”不符合要求"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* edit = c.picker->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        realinput::click(edit, QPoint(6, edit->height() / 2));
        ASSERT_EQ(realinput::focused(), edit);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        *reads = 0;
        rt::testing::clearMessages();
        realinput::click(list->cb_1->widget());
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QString::fromUtf8(c.told)}));
        EXPECT_EQ(*reads, 0);
        EXPECT_EQ(realinput::focused(), edit);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    }
    rt::Close(list);
}

} // namespace

// A card or a part made over the form that needs it, from a fresh database
// and the menu. The save of a fuel-up, a card recharge or a parts document
// is refused while the drop-down of its card or part is still empty, with
// the offer to register one now: 否 leaves the form as typed; 是 opens the
// card's or the part's entry form over it on a new record, typed and saved
// with the keys and closed with Esc; the drop-down then offers it, it is
// picked with the keys and the form is stored, as a second connection reads
// it. A clerk without the right to the other window is told so and nothing
// opens. On the SQLite file or on the server KIVU_TEST_PG names.
#include "shell_fixture.h"

#include "base/globals.h"

#include "base/register/w_base_template_basic_list.h"
#include "base/register/w_public_window.h"
#include "base/toolbar/testing.h"
#include "other_workstation.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/testdb.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/registry.h"
#include "vehicles/archive/testing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

class MadeOverForm : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useTestServer();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
        // What the fuel-up needs besides its card, made in their own windows
        // by other tests: a vehicle of an owning unit (the vehicle picker
        // lists those) and a filling station.
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车辆状态, 车属单位) "
                            "VALUES ('CL0000000000000001', '鄂C20001', '可用', '十堰分公司')"));
        exec(QStringLiteral("INSERT INTO ba_car_gasstation_info (Gas_station) VALUES ('十堰东站')"));
        exec(QStringLiteral("INSERT INTO ba_car_supplier_info (supplier) VALUES ('华通配件')"));
        exec(QStringLiteral("INSERT INTO ba_car_repair_info (repair) VALUES ('十堰汽修厂')"));
    }

    static void exec(const QString& sql)
    {
        ASSERT_EQ(rt::sqlca.Execute(sql), 0) << rt::sqlca.SQLErrText.toStdString();
        ASSERT_EQ(rt::sqlca.Commit(), 0);
    }

    // Rows a second connection counts.
    long long countElsewhere(const QString& sql, const rt::Values& args = {})
    {
        OtherWorkstation other;
        EXPECT_TRUE(other.open(testFile())) << other.tr.SQLErrText.toStdString();
        long long n = -1;
        EXPECT_EQ(other.tr.SelectInto(sql, args, {rt::Into(n)}), 0) << other.tr.SQLErrText.toStdString();
        return n;
    }

    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }

    // The field's open drop-down list, if one shows.
    static QWidget* openList(rt::dw::DataWindow& dw)
    {
        for (QWidget* list : dw.widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (list->isVisible())
                return list;
        if (auto* combo = qobject_cast<QComboBox*>(dw.editor()); combo && combo->view()->isVisible())
            return combo->view();
        return nullptr;
    }

    // A click into the cell; the cursor stands in it then.
    static void clickCell(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        realinput::settle();
        const QRect r = dw.itemRect(row, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), r.center());
        realinput::settle();
        ASSERT_EQ(dw.GetRow(), row) << column.toStdString();
        ASSERT_EQ(dw.GetColumnName(), column);
    }

    // Clicks into the cell, types and leaves it with Tab.
    static void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
    {
        clickCell(dw, row, column);
        if (openList(dw)) {
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        }
        ASSERT_EQ(realinput::focused(), dw.editor()) << "the click on " << column.toStdString() << " left the keys elsewhere";
        // Typed over what the field holds.
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    }

    // The entry picked from the field's list where the cursor stands: F4
    // when the list is not open yet, Home, Down to it, Return.
    static void pickHere(rt::dw::DataWindow& dw, const QString& entry)
    {
        const long row = dw.GetRow();
        const QString column = dw.GetColumnName();
        if (!openList(dw)) {
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
        }
        ASSERT_NE(openList(dw), nullptr) << "F4 did not open " << column.toStdString();
        int at = -1;
        if (auto* combo = qobject_cast<QComboBox*>(dw.editor())) {
            at = combo->findText(entry);
        } else if (rt::dw::DataStore* child = dw.GetChild(column)) {
            for (long r = 1; r <= child->RowCount() && at < 0; ++r)
                if (child->GetItemString(r, 1) == entry)
                    at = int(r) - 1;
        }
        ASSERT_GE(at, 0) << entry.toStdString() << " is not offered in " << column.toStdString();
        // A list box starts on its value; a data window's list on no entry,
        // and Down takes its first.
        const bool box = qobject_cast<QComboBox*>(dw.editor()) != nullptr;
        if (box) {
            ASSERT_TRUE(realinput::key(Qt::Key_Home));
        }
        for (int i = 0; i < at + (box ? 0 : 1); ++i)
            ASSERT_TRUE(realinput::key(Qt::Key_Down));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(row, column), entry) << column.toStdString();
    }

    static void pickCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& entry)
    {
        clickCell(dw, row, column);
        pickHere(dw, entry);
    }

    // The form's "..." beside the plate opens the vehicle picker; a
    // double-click on the plate's row chooses it into `column`.
    static void pickVehicle(rt::dw::DataWindow& dw, const QString& column, const QString& plate)
    {
        auto* button = dw.parent() ? dw.parent()->findChild<rt::CommandButton*>(QStringLiteral("cb_1")) : nullptr;
        ASSERT_NE(button, nullptr) << "the form has no vehicle picker";
        bool shown = false;
        vehicles::testing::chooseOnNextPicker(plate, shown);
        realinput::click(button->widget());
        realinput::settle();
        ASSERT_TRUE(shown) << "the vehicle picker did not open";
        EXPECT_EQ(dw.GetItemString(1, column), plate);
    }

    // Steps on row 1: "pick field entry|type field text|vehicle field plate".
    static void steps(rt::dw::DataWindow& dw, const char* spec)
    {
        for (const QString& step : QString::fromUtf8(spec).split(u'|', Qt::SkipEmptyParts)) {
            const QStringList s = step.split(u' ');
            ASSERT_EQ(s.size(), 3) << step.toStdString();
            if (s[0] == QLatin1String("pick"))
                pickCell(dw, 1, s[1], s[2]);
            else if (s[0] == QLatin1String("vehicle"))
                pickVehicle(dw, s[1], s[2]);
            else
                typeCell(dw, 1, s[1], s[2]);
        }
    }

    // The list the menu item opens, in front.
    static base::w_base_template_basic_list* openFromMenu(const QString& item)
    {
        rt::Frame* frame = rt::currentFrame();
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return nullptr;
        frame->menu()->clickItem(item);
        realinput::settle();
        return dynamic_cast<base::w_base_template_basic_list*>(frame->GetActiveSheet());
    }

    // Alt+U on the form with the refusal's question answered.
    static QStringList saveAnswering(int answer)
    {
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(answer);
        EXPECT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        return messageTexts();
    }

};

// A form refused at a field whose drop-down is empty, and what is made in
// the window that opens over it.
struct Case {
    const char* menuItem;    // the list the menu opens; its 新增 opens the form
    const char* lines;       // the lines grid holding the field ("" the record itself)
    const char* field;       // the field refused
    const char* refusal;     // the refusal with its offer
    const char* overForm;    // the window that opens over the form
    const char* overField;   // what is typed there, into which field
    const char* overText;
    const char* keptField;   // a field typed on the form before the save
    const char* keptText;
    const char* stored;      // what a second connection finds afterwards (:v the entry made)
    const char* addTool;     // the list's toolbar item that starts a new record
    const char* rest;        // what the save needs besides, before it: "pick field entry|type field text"
    const char* afterPick;   // what is typed on the refused field's record once the entry is picked
};

const Case kCases[] = {
    {"m_car_gas_register_list", "", "gas_code",
     "加油卡号'' 字段不能为空!\n下拉列表中还没有可选的加油卡号，请先在“加油卡管理”中登记。\n\n现在打开“加油卡管理”登记加油卡号吗?",
     "w_car_fuel_card_add", "fuel_card", "YK-0001", "memo", "夜班加油",
     "SELECT count(*) FROM kivu_car_gas_register WHERE gas_code = :v AND cp = '鄂C20001' AND memo = '夜班加油'", "新增",
     "vehicle cp 鄂C20001|pick settlekind 油卡加油|pick gas_station 十堰东站", ""},
    {"m_car_oilcard_register_list", "", "oilcode",
     "加油卡号'' 字段不能为空!\n下拉列表中还没有可选的加油卡号，请先在“加油卡管理”中登记。\n\n现在打开“加油卡管理”登记加油卡号吗?",
     "w_car_fuel_card_add", "fuel_card", "YK-0002", "memo", "月初充值",
     "SELECT count(*) FROM ba_car_oilcard_Recharge WHERE oilcode = :v AND memo = '月初充值' AND chargeprice = 100", "新增",
     "pick selfman 001|type chargeprice 100", ""},
    {"m_car_roadcard_charge_list", "", "roadcode",
     "路卡号'' 字段不能为空!\n下拉列表中还没有可选的路卡号，请先在“路卡管理”中登记。\n\n现在打开“路卡管理”登记路卡号吗?",
     "w_car_roadcard_register", "code", "LK-0001", "memo", "高速通行",
     "SELECT count(*) FROM kivu_car_roadcard_recharge WHERE roadcode = :v AND memo = '高速通行' AND chargeprice = 50", "新增",
     "type chargeprice 50", ""},
    {"m_car_part_sale_list", "dw_1", "pjbm",
     "第1行,'配件编码' 字段不能为空!\n下拉列表中还没有可选的配件编码，请先在“配件档案”中登记。\n\n现在打开“配件档案”登记配件编码吗?",
     "w_car_partinfo_insert", "配件名称", "机油滤芯", "num", "3",
     "SELECT count(*) FROM kivu_car_part_sale_detail WHERE pjbm = :v AND num = 3 AND pjmc = '机油滤芯'", "新增",
     "pick supplier 华通配件|pick salesman 001", "type price 12.5"},
    {"m_car_part_return_list", "dw_1", "pjbm",
     "第1行,'配件编码' 字段不能为空!\n下拉列表中还没有可选的配件编码，请先在“配件档案”中登记。\n\n现在打开“配件档案”登记配件编码吗?",
     "w_car_partinfo_insert", "配件名称", "空气滤芯", "num", "2",
     "SELECT count(*) FROM kivu_car_part_return_detail WHERE pjbm = :v AND num = 2 AND pjmc = '空气滤芯'", "增加",
     "pick supplier 华通配件|pick salesman 001", ""},
};

class MadeOverFormEach : public MadeOverForm, public ::testing::WithParamInterface<Case> {};

TEST_P(MadeOverFormEach, ACardOrPartMissingFromItsListIsMadeOverTheFormWhichKeepsWhatWasTyped)
{
    const Case& c = GetParam();
    const QString field = QString::fromUtf8(c.field);
    const QString overText = QString::fromUtf8(c.overText);
    const QString keptField = QString::fromUtf8(c.keptField);
    const QString keptText = QString::fromUtf8(c.keptText);
    auto* list = openFromMenu(QString::fromUtf8(c.menuItem));
    ASSERT_NE(list, nullptr) << "the menu opened no list";
    bool opened = false;
    bool overOpened = false;
    QString made;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<base::w_public_window*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto* dw = *c.lines ? f->findControl<rt::dw::DataWindow>(QString::fromUtf8(c.lines)) : f->dw_master;
        ASSERT_NE(dw, nullptr);
        ASSERT_NO_FATAL_FAILURE(steps(*f->dw_master, c.rest));
        typeCell(*dw, 1, keptField, keptText);

        // 否: nothing opens, the form stays as typed with the cursor in the field.
        EXPECT_EQ(saveAnswering(2), QStringList({QString::fromUtf8(c.refusal)}));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw->GetItemString(1, keptField), keptText);
        EXPECT_EQ(dw->GetColumnName(), field);
        EXPECT_EQ(realinput::focused(), dw->editor()) << "the refused field does not take the keys";

        // 是: the entry form opens over the form on a new record.
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            overOpened = true;
            EXPECT_EQ(over.className(), QString::fromUtf8(c.overForm));
            auto* o = dynamic_cast<base::w_public_window*>(&over);
            ASSERT_NE(o, nullptr);
            realinput::settle();
            EXPECT_EQ(QGuiApplication::focusWindow(), o->widget()->window()->windowHandle())
                << "the window over the form does not take the keys";
            ASSERT_EQ(o->dw_master->RowCount(), 1);
            typeCell(*o->dw_master, 1, QString::fromUtf8(c.overField), overText);
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
            made = o->dw_master->GetItemString(1, o->className() == QLatin1String("w_car_partinfo_insert")
                                                      ? QStringLiteral("配件编码")
                                                      : QString::fromUtf8(c.overField));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(o) && o->isOpen()) << "Esc left the window over the form open";
        });
        saveAnswering(1);
        ASSERT_TRUE(overOpened) << "是 opened nothing: " << messageTexts().join('|').toStdString();
        ASSERT_FALSE(made.isEmpty());
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw->GetItemString(1, keptField), keptText) << "what was typed is lost";
        ASSERT_EQ(dw->GetColumnName(), field);
        EXPECT_EQ(realinput::focused(), dw->editor()) << "the cursor is not back in the refused field";
        pickHere(*dw, made);
        ASSERT_NO_FATAL_FAILURE(steps(*dw, c.afterPick));

        // Stored, and closed without a question.
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_TRUE(messageTexts().contains(QStringLiteral("存盘成功!"))) << messageTexts().join('|').toStdString();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    base::testing::clickTool(*list->dw_toolbar, QString::fromUtf8(c.addTool));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(countElsewhere(QString::fromUtf8(c.stored), {rt::Value(made)}), 1);
    rt::Close(list);
    realinput::settle();
}

INSTANTIATE_TEST_SUITE_P(Forms, MadeOverFormEach, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.menuItem + 2); });

// A clerk without the right to the window where the entries are made (a
// register's entry form, or the code tables' window) is told so at 是, and
// nothing opens over the form, which keeps its typing.
TEST_F(MadeOverForm, AClerkWithoutTheRightOfTheOtherWindowIsToldSoAndNothingOpens)
{
    ASSERT_EQ(app::addOperator(rt::sqlca, QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("pass2")), QString());
    exec(QStringLiteral("DELETE FROM ba_car_gasstation_info"));
    struct Denied {
        const char* menuItem;
        const char* right;     // the one right the clerk holds
        const char* rest;      // typed before the save
        const char* field;     // where the save is refused
        const char* said;      // the refusal with its offer, then the answer to 是
        const char* table;     // where nothing is made
    };
    const Denied cases[] = {
        {"m_car_oilcard_register_list", "w_car_oilcard_register_list", "type memo 月初充值", "oilcode",
         "加油卡号'' 字段不能为空!\n下拉列表中还没有可选的加油卡号，请先在“加油卡管理”中登记。\n\n现在打开“加油卡管理”登记加油卡号吗?|"
         "您没有“加油卡管理”的权限，不能打开!",
         "ba_car_fuel_card_info"},
        {"m_car_gas_register_list", "w_car_gas_register_list", "vehicle cp 鄂C20001|type memo 月初充值", "gas_station",
         "加油站'' 字段不能为空!\n下拉列表中还没有可选的加油站，请先在“基础资料维护”的“加油站”中登记。\n\n现在打开“基础资料维护”登记“加油站”吗?|"
         "您没有“基础资料维护”的权限，不能打开!",
         "ba_car_gasstation_info"},
    };
    const QString saved = gs_operid;
    gs_operid = QStringLiteral("002");
    for (const Denied& c : cases) {
        SCOPED_TRACE(c.menuItem);
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE oper_id = '002'"));
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES ('002', '%1', '1')")
                 .arg(QString::fromUtf8(c.right)));
        auto* list = openFromMenu(QString::fromUtf8(c.menuItem));
        ASSERT_NE(list, nullptr);
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<base::w_public_window*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            ASSERT_NO_FATAL_FAILURE(steps(*f->dw_master, c.rest));
            const std::size_t shown = rt::testing::shownResponseWindows().size();
            EXPECT_EQ(saveAnswering(1), QString::fromUtf8(c.said).split(u'|'));
            EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown) << "a window opened over the form";
            ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
            EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("memo")), QStringLiteral("月初充值"));
            EXPECT_EQ(f->dw_master->GetColumnName(), QString::fromUtf8(c.field));
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        });
        base::testing::clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(countElsewhere(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(c.table))), 0);
        rt::Close(list);
        realinput::settle();
    }
    gs_operid = saved;
}

// A repair slip's line may name a part the archive does not hold; before
// any part is registered, a code typed on the line offers the part card
// over the slip once the field has taken it. 否 keeps the code as typed; 是
// opens the card on a new part, and the line then picks the part made
// there, with its name; the slip is stored with it.
TEST_F(MadeOverForm, ARepairLineBeforeAnyPartOffersThePartCardOverTheSlip)
{
    auto* list = openFromMenu(QStringLiteral("m_car_repair_register_list"));
    ASSERT_NE(list, nullptr) << "the menu opened no list";
    const QString offer = QStringLiteral("下拉列表中还没有可选的配件编码，请先在“配件档案”中登记。\n\n现在打开“配件档案”登记配件编码吗?");
    bool opened = false;
    bool cardOpened = false;
    QString made;
    QString slip;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<base::w_public_window*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto* lines = f->findControl<rt::dw::DataWindow>(QStringLiteral("dw_detail"));
        ASSERT_NE(lines, nullptr);
        slip = f->dw_master->GetItemString(1, QStringLiteral("yw_code"));
        ASSERT_NO_FATAL_FAILURE(steps(*f->dw_master, "type cp 鄂C20001|pick repair_name 十堰汽修厂|type repair_memo 换机滤"));
        ASSERT_NO_FATAL_FAILURE(steps(*lines, "pick wxxm 保养|type gzyy 到期保养"));

        // 否: the code stays on the line as typed.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        typeCell(*lines, 1, QStringLiteral("pjbm"), QStringLiteral("JL-01"));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({offer}));
        EXPECT_EQ(lines->GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("JL-01"));
        EXPECT_EQ(lines->GetColumnName(), QStringLiteral("pjbm"));

        // 是: the part card over the slip, on a new part.
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            cardOpened = true;
            EXPECT_EQ(over.className(), QStringLiteral("w_car_partinfo_insert"));
            auto* o = dynamic_cast<base::w_public_window*>(&over);
            ASSERT_NE(o, nullptr);
            realinput::settle();
            EXPECT_EQ(QGuiApplication::focusWindow(), o->widget()->window()->windowHandle());
            typeCell(*o->dw_master, 1, QStringLiteral("配件名称"), QStringLiteral("机油滤芯"));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
            made = o->dw_master->GetItemString(1, QStringLiteral("配件编码"));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(o) && o->isOpen());
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        typeCell(*lines, 1, QStringLiteral("pjbm"), QStringLiteral("JL-02"));
        realinput::settle();
        ASSERT_TRUE(cardOpened) << "是 opened nothing: " << messageTexts().join('|').toStdString();
        ASSERT_FALSE(made.isEmpty());
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("repair_memo")), QStringLiteral("换机滤"));
        EXPECT_EQ(lines->GetItemString(1, QStringLiteral("gzyy")), QStringLiteral("到期保养"));
        ASSERT_EQ(lines->GetColumnName(), QStringLiteral("pjbm"));
        EXPECT_EQ(realinput::focused(), lines->editor()) << "the cursor is not back on the line's part";
        pickHere(*lines, made);
        EXPECT_EQ(lines->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("机油滤芯"));

        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_TRUE(messageTexts().contains(QStringLiteral("存盘成功!"))) << messageTexts().join('|').toStdString();
        slip = f->dw_master->GetItemString(1, QStringLiteral("yw_code"));
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    base::testing::clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(countElsewhere(QStringLiteral("SELECT count(*) FROM kivu_car_repair_detail d JOIN kivu_car_repair_main m "
                                            "ON m.yw_code = d.yw_code WHERE d.yw_code = :s AND d.pjbm = :p AND "
                                            "d.pjmc = '机油滤芯' AND d.gzyy = '到期保养' AND m.repair_memo = '换机滤'"),
                             {rt::Value(slip), rt::Value(made)}),
              1);
}

} // namespace

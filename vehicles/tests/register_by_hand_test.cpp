// The fuel-up, upkeep, tyre, violation and accident registers worked by hand, from their
// lists: typed, picked, saved, found in the list, closed with Esc.
#include "by_hand.h"
#include "tyres_by_hand.h"
#include "fuel_fixture.h"
#include "repair_fixture.h"
#include "upkeep_fixture.h"
#include "violations_fixture.h"

#include "vehicles/records/w_car_record_list.h"
#include "vehicles/violations/violations_lists.h"
#include "vehicles/tyres/tyres.h"

#include "base/filter/w_set_dwfilter.h"
#include "runtime/sql/schema.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

class UpkeepByHand : public TyresByHand {};
class ViolationsByHand : public ByHand<ViolationsTest> {
protected:
    void SetUp() override
    {
        ByHand<ViolationsTest>::SetUp();
        // The accident form's 责任 list reads its code table as well.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_accident_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, accident VARCHAR(50))"));
        exec(QStringLiteral("INSERT INTO ba_car_accident_info (accident) VALUES ('全责'), ('无责')"));
    }
};

// The registers of each fixture: a field typed, a drop-down and its entry.
const Register kUpkeepRegisters[] = {
    {"w_car_nj_register_list", "selfno", "cgs", "襄阳车管所"},
    {"w_car_cost_register_list", "selfno", "charge_unit", "武汉运管处"},
    {"w_car_insurance_register_list", "policy_no", "bxlx", "商业险"},
    {"w_car_tyre_manage_list", "brand", "positions", "后2", "所属车牌"},
};
const Register kViolationRegisters[] = {
    {"w_car_illegal_register_list", "selfno", "illegalproject", "超速"},
    {"w_car_accident_register_list", "accident_place", "insurance_company", "太平洋保险"},
};

TEST_F(UpkeepByHand, NewRecordsAreTypedPickedSavedAndFoundInTheList)
{
    for (const Register& c : kUpkeepRegisters)
        mainPath(c);
}

// The same registers with the keys alone: Insert in the list starts a
// record, Tab reaches the plate, F4 there opens the vehicle picker (whose
// "..." is not in the Tab order) and Return in its grid takes the plate;
// Ctrl+S saves and Esc closes. In the list, Return in the 车牌 condition
// searches as 检索 does, and the keys stay in the field.
TEST_F(UpkeepByHand, ARecordIsPlatedSavedAndFoundWithTheKeysAlone)
{
    const QDate today = QDate::currentDate();
    for (const Register& c : kUpkeepRegisters) {
        SCOPED_TRACE(c.list);
        auto* list = qobject_cast<vehicles::w_car_record_list*>(openList(QString::fromUtf8(c.list), today.addDays(-1), today.addDays(1)));
        ASSERT_NE(list, nullptr);
        QString number, table, numberColumn;
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_event_register_form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            auto& dw = *f->dw_master;
            numberColumn = numberOf(*f);
            number = dw.GetItemString(1, numberColumn);
            table = tableOf(*f);
            pickFromList(dw, QString::fromUtf8(c.dropDown), QString::fromUtf8(c.entry));
            // Tab on round the form: the text field typed on the way, up to the plate.
            const QString typed = QStringLiteral("dw_master.") + QString::fromUtf8(c.typed);
            bool done = false;
            for (int i = 0; i < 80 && !(done && keysAt(*f) == QLatin1String("dw_master.cp")); ++i) {
                if (keysAt(*f) == typed && !done) {
                    ASSERT_TRUE(realinput::type(QStringLiteral("Z-81")));
                    done = true;
                }
                realinput::key(Qt::Key_Tab);
                realinput::settle();
            }
            ASSERT_EQ(keysAt(*f), QStringLiteral("dw_master.cp")) << "Tab never reached the plate";
            EXPECT_EQ(dw.GetItemString(1, QString::fromUtf8(c.typed)), QStringLiteral("Z-81"));
            EXPECT_EQ(f->cb_1->widget()->toolTip(), QStringLiteral("选择车辆 (F4)"));
            bool picked = false;
            vehicles::testing::chooseOnNextPickerByKeys(QStringLiteral("鄂A10002"), picked);
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
            ASSERT_TRUE(picked) << "F4 in the plate opened no picker";
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10002"));
            EXPECT_EQ(keysAt(*f), QStringLiteral("dw_master.cp")) << "the keys did not come back to the plate";
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
            pressEsc();
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        });
        ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        realinput::settle();
        ASSERT_TRUE(opened) << "Insert in the list opened no form";
        EXPECT_EQ(stored(table, QStringLiteral("%1 = :c AND cp = '鄂A10002'").arg(numberColumn), {number}), 1);
        EXPECT_TRUE(numbers(*list->dw_report, numberColumn).contains(number));

        // The 车牌 condition, reached with Shift+Tab from the grid.
        rt::SingleLineEdit* plate = nullptr;
        for (auto* st : list->findChildren<rt::StaticText*>())
            if (st->text() == QStringLiteral("车牌"))
                plate = list->findChild<rt::SingleLineEdit*>(QStringLiteral("sle_") + st->name().mid(3));
        ASSERT_NE(plate, nullptr);
        for (int i = 0; i < 12 && realinput::focused() != plate->widget(); ++i) {
            realinput::key(Qt::Key_Backtab, Qt::ShiftModifier);
            realinput::settle();
        }
        ASSERT_EQ(realinput::focused(), plate->widget()) << "Shift+Tab never reached 车牌";
        struct Search {
            const char* typed;
            bool found;
        };
        for (const Search& k : {Search{"鄂Z", false}, Search{"A10002", true}}) {
            realinput::key(Qt::Key_A, Qt::ControlModifier);
            ASSERT_TRUE(realinput::type(QString::fromUtf8(k.typed)));
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            const QStringList shown = numbers(*list->dw_report, numberColumn);
            EXPECT_EQ(shown.contains(number), k.found) << k.typed << ": " << shown.join(',').toStdString();
            for (long r = 1; r <= list->dw_report->RowCount(); ++r)
                EXPECT_TRUE(list->dw_report->GetItemString(r, QStringLiteral("cp")).contains(QString::fromUtf8(k.typed))) << k.typed;
            EXPECT_EQ(realinput::focused(), plate->widget()) << "the search took the keys from the field";
        }
        rt::Close(list);
        realinput::settle();
    }
}

TEST_F(ViolationsByHand, NewRecordsAreTypedPickedSavedAndFoundInTheList)
{
    for (const Register& c : kViolationRegisters)
        mainPath(c);
}

class FuelByHand : public ByHand<FuelTest> {};

TEST_F(FuelByHand, NewSlipsAreTypedPickedSavedAndFoundInTheList)
{
    mainPath<vehicles::w_car_gas_register_list_add>({"w_car_gas_register_list", "selfno", "gas_station", "中石油光谷站", "车牌"});
}

// A slip started while the server time cannot be read shows no number and
// no dates; saved once the server answers, it takes them as a slip started
// then would have (number, 单据日期, 加油日期), stores them and shows them,
// its picker too.
TEST_F(FuelByHand, ASlipStartedWithoutTheServerTakesItsNumberAndDatesAtTheSave)
{
    const QDate today = QDate::currentDate();
    base::w_date_range_list* list = openList(QStringLiteral("w_car_gas_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_gone"));
    bool opened = false;
    rt::testing::clearMessages();
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_gas_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        ASSERT_EQ(dw.RowCount(), 1);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QString());
        EXPECT_FALSE(dw.GetItemDateTime(1, QStringLiteral("gas_date")).isValid());
        typeField(dw, QStringLiteral("selfno"), QStringLiteral("Z-90"));
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石油光谷站"));
        pickVehicle(*f, QStringLiteral("鄂A10001"));

        exec(QStringLiteral("ALTER TABLE sys_table_gone RENAME TO sys_table"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        const long row = dw.GetRow();
        ASSERT_GT(row, 0);
        const QString code = dw.GetItemString(row, QStringLiteral("yw_code"));
        EXPECT_FALSE(code.isEmpty());
        EXPECT_EQ(dw.GetItemString(row, QStringLiteral("selfno")), QStringLiteral("Z-90"));
        for (const char* date : {"yw_date", "gas_date"}) {
            SCOPED_TRACE(date);
            EXPECT_TRUE(dw.GetItemDateTime(row, QString::fromUtf8(date)).isValid()) << "the form shows no date";
            EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"),
                             QStringLiteral("yw_code = :c AND %1 IS NOT NULL").arg(QString::fromUtf8(date)), {code}),
                      1)
                << "the date is not stored";
        }
        EXPECT_EQ(f->uo_date->of_getdatetime().date(), dw.GetItemDateTime(row, QStringLiteral("gas_date")).date());
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"), QStringLiteral("selfno = 'Z-90' AND gas_date IS NOT NULL")), 1);
    rt::Close(list);
    realinput::settle();
}

// 新增 after 保存 on every form these lists open starts the next record with
// a number of its own; the stored one is never saved over.
TEST_F(UpkeepByHand, NewAfterASaveStartsTheNextRecord)
{
    for (const Register& c : kUpkeepRegisters)
        newAfterSave(c);
}

TEST_F(ViolationsByHand, NewAfterASaveStartsTheNextRecord)
{
    for (const Register& c : kViolationRegisters)
        newAfterSave(c);
}

TEST_F(FuelByHand, NewAfterASaveStartsTheNextSlip)
{
    newAfterSave<vehicles::w_car_gas_register_list_add>({"w_car_gas_register_list", "selfno", "gas_station", "中石油光谷站"});
}

// 加油记录 from the list: 车牌号码 takes no typing and no cursor, and the
// vehicle comes from the picker "...", which the keys reach with Tab and
// open with Space; the choice leaves the card as it was, and 油卡加油
// chosen afterwards fills in the vehicle's card. 结算方式, a list the clerk
// cannot type into, opens at the first click anywhere in it; 加油站, which
// takes typing, takes the cursor at a click and opens at its arrow. What
// is stored is what the form showed.
TEST_F(FuelByHand, ThePlateIsPickedByTabAndSpaceAndEachDropDownOpensAtItsClick)
{
    const QDate today = QDate::currentDate();
    base::w_date_range_list* list = openList(QStringLiteral("w_car_gas_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QString code;
    const QString kind = QStringLiteral("油卡加油");
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_gas_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        code = dw.GetItemString(1, QStringLiteral("yw_code"));

        // A click on the plate leaves the cursor where it was; typing writes nothing there.
        realinput::click(dw.viewport(), shownCell(dw, 1, QStringLiteral("cp")).center());
        realinput::settle();
        EXPECT_NE(dw.GetColumnName(), QStringLiteral("cp"));
        ASSERT_TRUE(realinput::type(QStringLiteral("鄂Z99999")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), QString());
        clickField(dw, QStringLiteral("selfno"));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QStringLiteral("Z77")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("selfno")), QStringLiteral("Z77"));

        // Tab on round the form reaches "..." and never the plate; Space opens the picker.
        QStringList walked;
        for (int i = 0; i < 40 && keysAt(*f) != QLatin1String("..."); ++i) {
            realinput::key(Qt::Key_Tab);
            realinput::settle();
            walked << keysAt(*f);
        }
        ASSERT_EQ(keysAt(*f), QStringLiteral("...")) << "Tab never reached the vehicle picker: " << walked.join(' ').toStdString();
        EXPECT_FALSE(walked.contains(QStringLiteral("dw_master.cp"))) << walked.join(' ').toStdString();
        bool picked = false;
        vehicles::testing::chooseOnNextPickerByKeys(QStringLiteral("鄂A10002"), picked);
        ASSERT_TRUE(realinput::key(Qt::Key_Space));
        realinput::settle();
        ASSERT_TRUE(picked) << "Space on \"...\" opened no picker";
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10002"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_code")), QString()) << "the choice of the vehicle filled the card";

        // 结算方式: one click in the middle of the field opens its list; a
        // click on an entry takes it.
        const QRect field = shownCell(dw, 1, QStringLiteral("settlekind"));
        ASSERT_FALSE(field.isEmpty());
        realinput::click(dw.viewport(), field.center());
        auto* combo = qobject_cast<QComboBox*>(dw.editor());
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->view()->isVisible()) << "结算方式 did not open at the first click";
        const int card = combo->findText(kind);
        ASSERT_GE(card, 0);
        const QModelIndex entry = combo->model()->index(card, 0);
        realinput::click(combo->view()->viewport(), combo->view()->visualRect(entry).center());
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("settlekind")), kind);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_code")), QStringLiteral("K002")) << "油卡加油 did not fill in the vehicle's card";

        // 加油站: a click in it puts the cursor there, its list stays shut; a
        // click on its arrow opens the list.
        const QRect station = shownCell(dw, 1, QStringLiteral("gas_station"));
        realinput::click(dw.viewport(), station.center());
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("gas_station"));
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(openList(dw), nullptr) << "a drop-down that takes typing opened at a click in its text";
        realinput::click(dw.viewport(), QPoint(station.right() - 3, station.center().y()));
        EXPECT_NE(openList(dw), nullptr) << "the arrow of 加油站 did not open its list";
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石油光谷站"));
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"),
                     QStringLiteral("yw_code = :c AND cp = '鄂A10002' AND settlekind = :k AND gas_code = 'K002' "
                                    "AND gas_station = '中石油光谷站' AND selfno = 'Z77'"),
                     {code, kind}),
              1);
    rt::Close(list);
    realinput::settle();
}

// 加油日期 typed over what the new slip offers is typed through its mask
// "YYYY-MM-DD": the day typed is what the form shows and the save stores,
// at the time of day the slip holds; a time typed after the day finds no
// room in the mask and is refused until the clerk erases it.
TEST_F(FuelByHand, TheFuelUpsDateAndTimeAreStoredAsTyped)
{
    struct Case {
        const char* typed;
        QDate day;   // stored at the time the slip held
        int erased;  // the keys refused, erased with Backspace
    };
    const Case cases[] = {{"2025-01-01 08:30", QDate(2025, 1, 1), 6}, {"2025-01-02", QDate(2025, 1, 2), 0}};
    const QDate today = QDate::currentDate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        base::w_date_range_list* list = openList(QStringLiteral("w_car_gas_register_list"), today.addDays(-1), today.addDays(1));
        ASSERT_NE(list, nullptr);
        QString code;
        QString expected;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_gas_register_list_add*>(&w);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            auto& dw = *f->dw_master;
            code = dw.GetItemString(1, QStringLiteral("yw_code"));
            const QTime offered = dw.GetItemDateTime(1, QStringLiteral("gas_date")).time();
            expected = QDateTime(c.day, QTime(offered.hour(), offered.minute(), offered.second()))
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            pickVehicle(*f, QStringLiteral("鄂A10002"));
            const QString held = dw.GetItemString(1, QStringLiteral("gas_date"));
            clickField(dw, QStringLiteral("gas_date"));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            if (c.erased > 0) {
                expectRefused(dw, QStringLiteral("gas_date"), QStringLiteral("加油日期"), QString::fromLatin1(c.typed), held);
                eraseAndLeave(dw, c.erased);
            }
            EXPECT_EQ(dw.GetItemDateTime(1, QStringLiteral("gas_date")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), expected);
            pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石油光谷站"));
            ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_FALSE(code.isEmpty());
        EXPECT_EQ(text(QStringLiteral("SELECT gas_date FROM kivu_car_gas_register WHERE yw_code = :c"), {code}).left(19)
                      .replace(QLatin1Char('T'), QLatin1Char(' ')),
                  expected);
        rt::Close(list);
        realinput::settle();
    }
}

// 违章记录 and 事故记录: the date as the clerk gives it is what is stored, the
// day alone (00:00:00), whether typed into the picker (today, another day)
// or left as the form offered it; the form's drop-downs take typing, so a
// click in 违章项目 puts the cursor there and leaves its list shut.
TEST_F(ViolationsByHand, TheEventDateIsStoredAsTheDayTheClerkGave)
{
    const QDate today = QDate::currentDate();
    const struct {
        const char* list;
        const char* column;
        const char* typed;   // a field to type into, so there is something to save
        int typedDay;        // days from today typed into the picker; 99: left as offered
    } cases[] = {
        {"w_car_illegal_register_list", "illegal_date", "selfno", 0},
        {"w_car_illegal_register_list", "illegal_date", "selfno", -3},
        {"w_car_accident_register_list", "accident_date", "accident_place", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.typedDay));
        base::w_date_range_list* list = openList(QString::fromUtf8(c.list), today.addDays(-5), today.addDays(1));
        ASSERT_NE(list, nullptr);
        const QString column = QString::fromUtf8(c.column);
        const QDate day = c.typedDay == 99 ? today : today.addDays(c.typedDay);
        QString code;
        QString table;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_event_register_form*>(&w);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            auto& dw = *f->dw_master;
            table = tableOf(*f);
            code = dw.GetItemString(1, numberOf(*f));
            EXPECT_EQ(dw.GetItemDateTime(1, column), QDateTime(today, QTime(0, 0))) << "the form offers a time of day";
            if (c.typedDay != 99) {
                base::uo_comctl_datetime* picker = nullptr;
                for (auto* p : f->findChildren<vehicles::uo_comctl_datetime_nodefault*>())
                    if (p->visible() && p->objectName() == QLatin1String("uo_dates"))
                        picker = p;
                ASSERT_NE(picker, nullptr);
                ASSERT_NO_FATAL_FAILURE(typeDate(*picker, day));
            }
            if (column == QLatin1String("illegal_date")) {
                const QRect item = shownCell(dw, 1, QStringLiteral("illegalproject"));
                realinput::click(dw.viewport(), item.center());
                EXPECT_EQ(dw.GetColumnName(), QStringLiteral("illegalproject"));
                EXPECT_EQ(realinput::focused(), dw.editor());
                EXPECT_EQ(openList(dw), nullptr);
                ASSERT_TRUE(realinput::type(QStringLiteral("超速")));
                typeField(dw, QString::fromUtf8(c.typed), QStringLiteral("Z-81"));
            } else {
                typeField(dw, QString::fromUtf8(c.typed), QStringLiteral("三环线"));
            }
            pickVehicle(*f, QStringLiteral("鄂A10001"), QStringLiteral("cp"), PickBy::F4);
            ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE yw_code = :c").arg(column, table), {code}).left(19),
                  day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
        rt::Close(list);
        realinput::settle();
    }
}

} // namespace

namespace {

// A click on a character of the date a picker shows (0: the year's first).
void clickOnCharacter(base::uo_comctl_datetime& picker, int index)
{
    realinput::settle();
    auto* edit = picker.widget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(edit, nullptr);
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    realinput::clickOnCharacter(line, index);
    realinput::settle();
    ASSERT_EQ(realinput::focused(), edit);
}

// 违章登记: 违章日期 and 取车日期 typed whole, with separators, after a click on
// their year and on their day, are the dates stored; after 保存 and 新增 a
// date typed into 违章日期 is the date typed, wherever its cursor stood.
TEST_F(ViolationsByHand, DatesTypedWholeFromAnyFieldOfThePickerAreTheDatesStored)
{
    const QDate today = QDate::currentDate();
    base::w_date_range_list* list = openList(QStringLiteral("w_car_illegal_register_list"), today.addDays(-5), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QString first, second, table;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_event_register_form*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        auto& dw = *f->dw_master;
        table = tableOf(*f);
        base::uo_comctl_datetime* happened = f->findChild<vehicles::uo_comctl_datetime_nodefault*>(QStringLiteral("uo_dates"));
        base::uo_comctl_datetime* taken = f->findChild<vehicles::uo_comctl_datetime_nodefault*>(QStringLiteral("uo_datee"));
        ASSERT_TRUE(happened && taken);
        ASSERT_NO_FATAL_FAILURE(clickOnCharacter(*happened, 1));
        ASSERT_TRUE(realinput::type(QStringLiteral("2026-12-20")));
        ASSERT_NO_FATAL_FAILURE(clickOnCharacter(*taken, 9));
        ASSERT_TRUE(realinput::type(QStringLiteral("2026-12-25")));
        typeField(dw, QStringLiteral("selfno"), QStringLiteral("Z-82"));
        pickFromList(dw, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        pickVehicle(*f, QStringLiteral("鄂A10001"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        first = dw.GetItemString(1, QStringLiteral("yw_code"));

        // 新增, and the next record's date typed where the cursor stands.
        EXPECT_EQ(saidOnClick(f->cb_new->widget()), QStringList());
        ASSERT_NO_FATAL_FAILURE(clickOnCharacter(*happened, 9));
        ASSERT_TRUE(realinput::type(QStringLiteral("2027-01-20")));
        ASSERT_NO_FATAL_FAILURE(clickOnCharacter(*taken, 6));
        ASSERT_TRUE(realinput::type(QStringLiteral("20270122")));
        typeField(dw, QStringLiteral("selfno"), QStringLiteral("Z-83"));
        pickFromList(dw, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        pickVehicle(*f, QStringLiteral("鄂A10002"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        second = dw.GetItemString(1, QStringLiteral("yw_code"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    const auto stored = [&](const QString& code) {
        return text(QStringLiteral("SELECT illegal_date FROM %1 WHERE yw_code = :c").arg(table), {code}).left(19) +
               QLatin1Char('/') + text(QStringLiteral("SELECT takedate FROM %1 WHERE yw_code = :c").arg(table), {code}).left(19);
    };
    EXPECT_EQ(stored(first), QStringLiteral("2026-12-20 00:00:00/2026-12-25 00:00:00"));
    EXPECT_EQ(stored(second), QStringLiteral("2027-01-20 00:00:00/2027-01-22 00:00:00"));
    rt::Close(list);
    realinput::settle();
}

} // namespace

namespace {

// 修改 of a violation stored with the times of day an older program wrote:
// a date the clerk did not change comes back as it was stored, time of day
// and all, whether its field was left alone or the same day was typed over
// it; a day the clerk changes goes in at 00:00:00.
TEST_F(ViolationsByHand, AModifyKeepsTheStoredTimeOfADateTheClerkDidNotChange)
{
    const struct {
        const char* what;
        const char* sameDayTyped;   // a date field the same day is typed into ("" none)
        int takeDays;               // days moved in the 取车日期 picker (0: left)
        const char* illegalDate;    // stored afterwards
        const char* takeDate;
    } cases[] = {
        {"only the fine", "", 0, "2024-03-01 08:40:00", "2024-03-05 09:15:00"},
        {"the same day typed into 违章日期", "illegal_date", 0, "2024-03-01 08:40:00", "2024-03-05 09:15:00"},
        {"another day picked for 取车日期", "", 2, "2024-03-01 08:40:00", "2024-03-07 00:00:00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QStringLiteral("WZ2403010840%1").arg(++n, 4, 10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, illegal_date, takedate, "
                            "illegalproject, fine_price, human) VALUES (:c, '2024-03-01 08:40:00', '鄂A10001', "
                            "'2024-03-01 08:40:00', '2024-03-05 09:15:00', '超速', 100, 'op02')"),
             {code});
        base::w_date_range_list* list = openList(QStringLiteral("w_car_illegal_register_list"), QDate(2024, 3, 1), QDate(2024, 3, 2));
        ASSERT_NE(list, nullptr);
        long row = 0;
        for (long r = 1; r <= list->dw_report->RowCount(); ++r)
            if (list->dw_report->GetItemString(r, QStringLiteral("yw_code")) == code)
                row = r;
        ASSERT_GT(row, 0);
        realinput::click(list->dw_report->viewport(), shownCell(*list->dw_report, row, QStringLiteral("cp")).center());
        ASSERT_EQ(list->dw_report->GetRow(), row);
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_illegal_register_add*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            auto& dw = *f->dw_master;
            ASSERT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), code);
            typeCell(dw, 1, QStringLiteral("fine_price"), QStringLiteral("250"));
            if (*c.sameDayTyped)
                typeCell(dw, 1, QString::fromUtf8(c.sameDayTyped), QStringLiteral("20240301"));
            if (c.takeDays != 0) {
                ASSERT_TRUE(f->uo_datee->visible());
                ASSERT_NO_FATAL_FAILURE(typeDate(*f->uo_datee, QDate(2024, 3, 5).addDays(c.takeDays)));
            }
            ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("修改"));
        ASSERT_TRUE(opened) << "修改 opened no form";
        EXPECT_EQ(text(QStringLiteral("SELECT fine_price FROM kivu_car_Illegal_register WHERE yw_code = :c"), {code}).toDouble(), 250.0);
        EXPECT_EQ(text(QStringLiteral("SELECT illegal_date FROM kivu_car_Illegal_register WHERE yw_code = :c"), {code}).left(19),
                  QString::fromUtf8(c.illegalDate));
        EXPECT_EQ(text(QStringLiteral("SELECT takedate FROM kivu_car_Illegal_register WHERE yw_code = :c"), {code}).left(19),
                  QString::fromUtf8(c.takeDate));
        rt::Close(list);
        realinput::settle();
    }
}

// 新增 while the server time cannot be read: the form says so and opens
// without number and date; its 保存 is refused while the server is away,
// and once it is back the record is stored with its number, its date and
// its event's date (the moment of the save), the form shows what was
// stored, and the record shows in its list.
TEST_F(ViolationsByHand, ARecordStartedWithoutTheServerTimeTakesItsNumberAndDateAtTheSave)
{
    const struct {
        const char* list;
        const char* typed;
        const char* text;
        const char* eventDate;
    } cases[] = {
        {"w_car_accident_register_list", "accident_place", "三环线", "accident_date"},
        {"w_car_illegal_register_list", "illegalproject", "超速", "illegal_date"},
    };
    const QDate today = QDate::currentDate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        base::w_date_range_list* list = openList(QString::fromUtf8(c.list), today.addDays(-1), today.addDays(1));
        ASSERT_NE(list, nullptr);
        exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_gone"));
        QString table, code;
        bool opened = false;
        rt::testing::clearMessages();
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_event_register_form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            table = tableOf(*f);
            realinput::settle();
            EXPECT_TRUE(messageTexts().contains(QStringLiteral("无法读取服务器时间，不能生成单号!"))) << messageTexts().join('|').toStdString();
            auto& dw = *f->dw_master;
            ASSERT_EQ(dw.RowCount(), 1);
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), QString());
            EXPECT_FALSE(dw.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
            typeField(dw, QString::fromUtf8(c.typed), QString::fromUtf8(c.text));
            pickVehicle(*f, QStringLiteral("鄂A10001"));
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("无法读取服务器时间，不能存盘!")}));
            EXPECT_TRUE(f->isOpen());
            EXPECT_EQ(stored(table, QStringLiteral("1 = 1")), 0);
            EXPECT_EQ(dw.GetItemString(1, QString::fromUtf8(c.typed)), QString::fromUtf8(c.text));

            exec(QStringLiteral("ALTER TABLE sys_table_gone RENAME TO sys_table"));
            rt::testing::clearMessages();
            realinput::click(f->cb_update->widget());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
            // The form shows what was stored: number, date, the event's date
            // (its picker too) and what the clerk typed.
            const QString eventDate = QString::fromUtf8(c.eventDate);
            const QString shownCode = dw.GetItemString(1, QStringLiteral("yw_code"));
            EXPECT_FALSE(shownCode.isEmpty());
            EXPECT_EQ(stored(table, QStringLiteral("yw_code = '%1' AND %2 IS NOT NULL").arg(shownCode, eventDate)), 1)
                << "the event's date the form shows is not stored";
            EXPECT_TRUE(dw.GetItemDateTime(1, eventDate).isValid());
            EXPECT_EQ(dw.GetItemDateTime(1, eventDate).date(),
                      QDateTime::fromString(text(QStringLiteral("SELECT %1 FROM %2").arg(eventDate, table)).left(19),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          .date());
            EXPECT_EQ(dw.GetItemString(1, QString::fromUtf8(c.typed)), QString::fromUtf8(c.text));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << "asked about a stored record";
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        EXPECT_EQ(stored(table, QStringLiteral("yw_code IS NOT NULL AND yw_code <> '' AND yw_date IS NOT NULL AND cp = '鄂A10001' AND ") +
                                    QString::fromUtf8(c.eventDate) + QStringLiteral(" IS NOT NULL")),
                  1);
        code = text(QStringLiteral("SELECT yw_code FROM %1").arg(table));
        EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({code})) << "the list does not show the record";
        rt::Close(list);
        realinput::settle();
    }
}

// A filter set with the toolbar's 检索 (the filter builder) holds on the
// rows read, and goes when the condition area's 检索 reads the list again:
// every row its condition selects shows.
TEST_F(ViolationsByHand, TheConditionAreasSearchShowsEveryRowItsConditionSelects)
{
    // The filter builder itself, whatever an earlier test put in its place.
    base::registerFilterWindows();
    rt::WindowRegistry::registerClass<base::w_set_dwfilter>(QStringLiteral("w_set_dwfilter"));
    for (const char* plate : {"鄂A10001", "鄂A10002"})
        exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, illegal_date, illegalproject, human) "
                            "VALUES (:c, '2024-03-01 10:30:00', :p, '2024-03-01 00:00:00', '超速', 'op02')"),
             {QStringLiteral("WZ-") + QString::fromUtf8(plate), QString::fromUtf8(plate)});
    base::w_date_range_list* list = openList(QStringLiteral("w_car_illegal_register_list"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_NE(list, nullptr);
    auto& grid = *list->dw_report;
    ASSERT_EQ(grid.RowCount(), 2);
    bool asked = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* b = dynamic_cast<base::w_set_dwfilter*>(&w);
        ASSERT_NE(b, nullptr);
        asked = true;
        realinput::settle();
        pickFromList(*b->dw_set, QStringLiteral("col"), QStringLiteral("车牌号"), 1, QStringLiteral("cp"));
        pickFromList(*b->dw_set, QStringLiteral("oper"), QStringLiteral("等于"), 1, QStringLiteral("="));
        typeCell(*b->dw_set, 1, QStringLiteral("text"), QStringLiteral("鄂A10001"));
        realinput::click(b->uob_ok->widget());
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("检索"));
    ASSERT_TRUE(asked) << "检索 opened no filter";
    EXPECT_EQ(numbers(grid, QStringLiteral("cp")), QStringList({QStringLiteral("鄂A10001")}));

    realinput::click(list->cb_1->widget());
    realinput::settle();
    QStringList plates = numbers(grid, QStringLiteral("cp"));
    plates.sort();
    EXPECT_EQ(plates, QStringList({QStringLiteral("鄂A10001"), QStringLiteral("鄂A10002")}));
    EXPECT_EQ(grid.FilteredCount(), 0);
    rt::Close(list);
    realinput::settle();
}

// The same with the keys alone: Ctrl+F opens the builder with the keys in
// its first condition's 查询内容, F4 drops the columns, the arrows and
// Return pick one, Tab goes on to 取值范围, Alt+O applies it; Return in the
// list's 车牌 condition reads the list again and the filter goes.
TEST_F(ViolationsByHand, AFilterIsBuiltAppliedAndClearedWithTheKeysAlone)
{
    base::registerFilterWindows();
    rt::WindowRegistry::registerClass<base::w_set_dwfilter>(QStringLiteral("w_set_dwfilter"));
    for (const char* plate : {"鄂A10001", "鄂A10002"})
        exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, illegal_date, illegalproject, human) "
                            "VALUES (:c, '2024-03-01 10:30:00', :p, '2024-03-01 00:00:00', '超速', 'op02')"),
             {QStringLiteral("WZ-") + QString::fromUtf8(plate), QString::fromUtf8(plate)});
    auto* list = qobject_cast<vehicles::w_car_illegal_register_list*>(
        openList(QStringLiteral("w_car_illegal_register_list"), QDate(2024, 3, 1), QDate(2024, 3, 31)));
    ASSERT_NE(list, nullptr);
    auto& grid = *list->dw_report;
    ASSERT_EQ(grid.RowCount(), 2);
    bool asked = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* b = dynamic_cast<base::w_set_dwfilter*>(&w);
        ASSERT_NE(b, nullptr);
        asked = true;
        realinput::settle();
        ASSERT_EQ(keysAt(*b), QStringLiteral("dw_set.col")) << "the builder does not start in its first condition";
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_NE(openList(*b->dw_set), nullptr) << "F4 dropped no columns";
        rt::dw::DataStore* columns = b->dw_set->GetChild(QStringLiteral("col"));
        ASSERT_NE(columns, nullptr);
        long at = 0;
        for (long r = 1; r <= columns->RowCount() && at == 0; ++r)
            if (columns->GetItemString(r, QStringLiteral("colname")) == QLatin1String("cp"))
                at = r;
        ASSERT_GT(at, 0);
        for (long i = 0; i < columns->RowCount(); ++i)
            realinput::key(Qt::Key_Up);
        for (long i = 1; i < at; ++i)
            realinput::key(Qt::Key_Down);
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(b->dw_set->GetItemString(1, QStringLiteral("col")), QStringLiteral("cp"));
        realinput::key(Qt::Key_Tab);
        realinput::key(Qt::Key_Tab);
        realinput::settle();
        ASSERT_EQ(keysAt(*b), QStringLiteral("dw_set.text"));
        ASSERT_TRUE(realinput::type(QStringLiteral("鄂A10001")));
        ASSERT_TRUE(realinput::key(Qt::Key_O, Qt::AltModifier));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_F, Qt::ControlModifier));
    realinput::settle();
    ASSERT_TRUE(asked) << "Ctrl+F opened no filter";
    EXPECT_EQ(numbers(grid, QStringLiteral("cp")), QStringList({QStringLiteral("鄂A10001")}));

    // Return in an empty 车牌 condition reads every row again.
    rt::SingleLineEdit* plate = list->sle_2;
    for (int i = 0; i < 12 && realinput::focused() != plate->widget(); ++i) {
        realinput::key(Qt::Key_Backtab, Qt::ShiftModifier);
        realinput::settle();
    }
    ASSERT_EQ(realinput::focused(), plate->widget());
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    QStringList plates = numbers(grid, QStringLiteral("cp"));
    plates.sort();
    EXPECT_EQ(plates, QStringList({QStringLiteral("鄂A10001"), QStringLiteral("鄂A10002")}));
    EXPECT_EQ(grid.FilteredCount(), 0);
    rt::Close(list);
    realinput::settle();
}

// A drop-down whose field is chosen from its list refuses a text typed that
// names no entry, in the field's words, and keeps its value; a field that
// takes any text keeps what was typed.
struct TypedEntry {
    const char* list;
    const char* column;
    const char* caption;   // "" for a field that takes any text
    const char* listed = "";   // an entry its list offers, typed whole and kept
};

template <class Base> class ListedFields : public Base {
protected:
    void typeUnlisted(const TypedEntry& c);
};

template <class Base> void ListedFields<Base>::typeUnlisted(const TypedEntry& c)
{
    SCOPED_TRACE(std::string(c.list) + " " + c.column);
    const QDate today = QDate::currentDate();
    base::w_date_range_list* list = this->openList(QString::fromUtf8(c.list), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    const QString column = QString::fromUtf8(c.column);
    const QString caption = QString::fromUtf8(c.caption);
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<base::w_public_window*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        const QString before = dw.GetItemString(1, column);
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(this->typeCell(dw, 1, column, QStringLiteral("XX")));
        if (caption.isEmpty()) {
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << this->messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemString(1, column), QStringLiteral("XX"));
        } else {
            EXPECT_EQ(this->awaitMessages(), QStringList({QStringLiteral("“%1”输入的值“XX”不符合要求").arg(caption)}));
            EXPECT_EQ(dw.GetItemString(1, column), before) << "the unlisted text was stored";
            EXPECT_EQ(dw.GetColumnName(), column) << "the cursor left the refused field";
            // The clerk takes the text back and the field is left as it was.
            ASSERT_NO_FATAL_FAILURE(this->takeBackTyped());
        }
        const QString listed = QString::fromUtf8(c.listed);
        if (!listed.isEmpty()) {
            // An entry of the list, typed whole, is taken without a word.
            rt::testing::clearMessages();
            ASSERT_NO_FATAL_FAILURE(this->typeCell(dw, 1, column, listed));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << this->messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemString(1, column), listed);
        }
        rt::testing::answerNextMessageBox(2);
        rt::Close(f);
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    rt::Close(list);
    realinput::settle();
}

class UpkeepListed : public ListedFields<UpkeepByHand> {};
class ViolationsListed : public ListedFields<ViolationsByHand> {};
class FuelListed : public ListedFields<FuelByHand> {};
class RepairListed : public ListedFields<ByHand<RepairTest>> {};

TEST_F(FuelListed, ChosenFieldsOfAFuelUpRefuseATextTheirListDoesNotOffer)
{
    const TypedEntry cases[] = {
        {"w_car_gas_register_list", "salesman", "经办人"},
        {"w_car_gas_register_list", "gas_station", "加油站", "中石化东湖站"},
        {"w_car_gas_register_list", "oil_no", "油料编号"},
    };
    for (const TypedEntry& c : cases)
        typeUnlisted(c);
}

TEST_F(RepairListed, TheShopAndTheMaintenanceOfARepairAreChosenFromTheirLists)
{
    const TypedEntry cases[] = {
        {"w_car_repair_register_list", "repair_name", "修理厂", "光谷汽修厂"},
        {"w_car_repair_register_list", "maintain_xm", "保养项目", "更换机油"},
        {"w_car_repair_register_list", "salesman", "经办人"},
    };
    for (const TypedEntry& c : cases)
        typeUnlisted(c);
}

TEST_F(UpkeepListed, ChosenFieldsRefuseATextTheirListDoesNotOffer)
{
    const TypedEntry cases[] = {
        {"w_car_insurance_register_list", "bxlx", "保险类型"},
        {"w_car_insurance_register_list", "bxgs", "保险公司"},
        {"w_car_cost_register_list", "charge_unit", "收费单位"},
        {"w_car_cost_register_list", "selfman", "经手人"},
        {"w_car_roadcard_list", "card_type", "类别"},
        {"w_car_oilcard_register_list", "selfman", "经办人"},
        {"w_car_roadcard_charge_list", "salesman", "经办人"},
        {"w_car_oilcard_register_list", "oilcode", "加油卡号"},
        {"w_car_roadcard_charge_list", "roadcode", "路卡号"},
        {"w_car_fuel_card_list", "oil_lb", ""},
        {"w_car_nj_register_list", "cgs", "车管所", "襄阳车管所"},
        {"w_car_tyre_manage_list", "supplier", "供应商"},
        {"w_car_nj_register_list", "selfman", "经手人", "op02"},
    };
    for (const TypedEntry& c : cases)
        typeUnlisted(c);
}

TEST_F(ViolationsListed, ChosenFieldsRefuseATextTheirListDoesNotOffer)
{
    const TypedEntry cases[] = {
        {"w_car_accident_register_list", "driver", "责任人"},
        {"w_car_accident_register_list", "accident_respon", "事故责任"},
        {"w_car_accident_register_list", "insurance_company", "保险公司"},
        {"w_car_illegal_register_list", "selesman", "经办人"},
        {"w_car_illegal_register_list", "driver", "驾驶员"},
        {"w_car_illegal_register_list", "illegalproject", "违章项目", "超速"},
    };
    for (const TypedEntry& c : cases)
        typeUnlisted(c);
}

} // namespace

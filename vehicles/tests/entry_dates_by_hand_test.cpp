// The date pickers over the entry forms' dates worked by hand: 违章日期,
// 事故时间, 充值日期 and 下次缴费 keep what they show. A date typed with a time
// of day the field cannot hold is refused whole, its text kept for the
// clerk to mend; a date mended is the day stored; the picker emptied is
// drawn empty and the record stores no date (1900-01-01, or nothing for
// 下次缴费), never the day it held before.
#include "by_hand.h"
#include "upkeep_fixture.h"
#include "violations_fixture.h"

#include "vehicles/records/w_car_event_register_form.h"

#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

// How the clerk fills a field: picked from its list, the vehicle chosen in
// the vehicle picker, or typed.
enum class By { List, VehiclePicker, Keys };

struct Fill {
    const char* column;
    const char* entry;
    By by = By::List;
};

struct DateCase {
    const char* form;
    const char* picker;
    const char* label;
    const char* column;
    std::vector<Fill> fills;   // what the save needs besides the date
    const char* noDate;        // what an empty picker stores ("" nothing)
};

template <class Fixture> class EntryDatesByHand : public ByHand<Fixture> {
protected:
    // Ctrl+A in the picker clicked, and the text typed over its date as a
    // fast typist types it.
    static void typeOver(QDateTimeEdit* edit, const QString& text)
    {
        realinput::click(edit, QPoint(6, edit->height() / 2));
        ASSERT_EQ(realinput::focused(), edit);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
    }

    QString storedDate(vehicles::w_car_event_register_form& f, const QString& column)
    {
        const QString code = f.dw_master->GetItemString(1, this->numberOf(f));
        return this->text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :c").arg(column, this->tableOf(f), this->numberOf(f)), {code})
            .left(19)
            .replace(QLatin1Char('T'), QLatin1Char(' '));
    }

    void works(const DateCase& c)
    {
        SCOPED_TRACE(c.form);
        base::s_open req;
        req.s_event = QStringLiteral("ADD");
        bool ran = false;
        this->template runForm<vehicles::w_car_event_register_form>(
            QString::fromLatin1(c.form), req, [&](vehicles::w_car_event_register_form& f) {
                ran = true;
                realinput::settle();
                auto& dw = *f.dw_master;
                auto* picker = f.findChild<vehicles::uo_comctl_datetime_nodefault*>(QString::fromLatin1(c.picker));
                ASSERT_NE(picker, nullptr);
                auto* edit = picker->widget()->findChild<QDateTimeEdit*>();
                ASSERT_NE(edit, nullptr);
                const QString column = QString::fromLatin1(c.column);
                const QDateTime held = picker->of_getdatetime();

                // A time of day where the field shows the date alone.
                rt::testing::clearMessages();
                ASSERT_NO_FATAL_FAILURE(typeOver(edit, QStringLiteral("2026-06-01 08:15")));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                EXPECT_EQ(this->awaitMessages(),
                          QStringList({QStringLiteral("“%1”输入的值“2026-06-01 08:15”不符合要求").arg(QString::fromUtf8(c.label))}));
                EXPECT_EQ(realinput::focused(), edit);
                EXPECT_EQ(edit->text(), QStringLiteral("2026-06-01 08:15"));
                EXPECT_EQ(picker->of_getdatetime(), held);

                // Mended over the refused text, the day is the day stored.
                rt::testing::clearMessages();
                ASSERT_TRUE(realinput::type(QStringLiteral("2026-06-01")));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                EXPECT_TRUE(this->awaitNoRefusal(dw));
                EXPECT_EQ(this->messageTexts(), QStringList());
                EXPECT_EQ(edit->text(), QStringLiteral("2026-06-01"));
                this->typeField(dw, QStringLiteral("selfno"), QStringLiteral("Z-1"));
                for (const Fill& fill : c.fills) {
                    const QString column = QString::fromLatin1(fill.column);
                    const QString entry = QString::fromUtf8(fill.entry);
                    if (fill.by == By::VehiclePicker)
                        this->pickVehicle(f, entry, column);
                    else if (fill.by == By::Keys)
                        this->typeField(dw, column, entry);
                    else
                        this->pickFromList(dw, column, entry);
                }
                EXPECT_EQ(this->saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
                EXPECT_EQ(storedDate(f, column), QStringLiteral("2026-06-01 00:00:00"));

                // Emptied, it is drawn empty and stores no date.
                ASSERT_NO_FATAL_FAILURE(typeOver(edit, QString()));
                ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                EXPECT_TRUE(this->awaitNoRefusal(dw));
                EXPECT_EQ(edit->text().trimmed(), QString());
                EXPECT_FALSE(picker->of_getdatetime().isValid());
                this->typeField(dw, QStringLiteral("selfno"), QStringLiteral("Z-2"));
                EXPECT_EQ(this->saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
                EXPECT_EQ(storedDate(f, column), QString::fromLatin1(c.noDate));
                EXPECT_EQ(edit->text().trimmed(), QString()) << "the picker shows a date it does not hold";
                rt::Close(&f);
            });
        EXPECT_TRUE(ran);
    }
};

class ViolationDatesByHand : public EntryDatesByHand<ViolationsTest> {
protected:
    void SetUp() override
    {
        EntryDatesByHand<ViolationsTest>::SetUp();
        // The accident form's 责任 list reads its code table as well.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_accident_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, accident VARCHAR(50))"));
    }
};
class UpkeepDatesByHand : public EntryDatesByHand<UpkeepTest> {};

TEST_F(ViolationDatesByHand, APickerStoresWhatItShows)
{
    const DateCase cases[] = {
        {"w_car_illegal_register_add", "uo_dates", "违章日期", "illegal_date",
         {{"illegalproject", "超速"}, {"cp", "鄂A10001", By::VehiclePicker}}, "1900-01-01 00:00:00"},
        {"w_car_accident_register_add", "uo_date", "事故时间", "accident_date",
         {{"accident_place", "三环线", By::Keys}, {"cp", "鄂A10001", By::VehiclePicker}}, "1900-01-01 00:00:00"},
    };
    for (const DateCase& c : cases)
        works(c);
}

TEST_F(UpkeepDatesByHand, APickerStoresWhatItShows)
{
    const DateCase cases[] = {
        {"w_car_oilcard_register_add", "uo_dates", "充值日期", "originaldate",
         {{"oilcode", "K001"}, {"chargeprice", "100", By::Keys}, {"selfman", "op01"}}, "1900-01-01 00:00:00"},
        {"w_car_cost_register_add", "uo_date", "下次缴费", "next_pay",
         {{"charge_unit", "武汉运管处"}, {"cp", "鄂A10001", By::VehiclePicker}}, ""},
    };
    for (const DateCase& c : cases)
        works(c);
}

} // namespace

namespace {

// 固费登记: a fee saved with 下次缴费 2027-06-01, then the picker emptied by
// the keys and 保存 clicked. The emptied date is a change, saved as for a
// new record: a fee of no review stores no date; a review fee, whose due
// day the vehicle carries, is refused by its field and nothing is stored,
// and 关闭 asks before the change is dropped.
TEST_F(UpkeepDatesByHand, AnEmptiedPickerOfAStoredFeeIsAChange)
{
    struct Case {
        const char* item;
        QStringList said;     // by the second 保存
        const char* stored;   // next_pay after it
    };
    const Case cases[] = {
        {"行驶证年审", {QStringLiteral("下次缴费'' 字段不能为空!")}, "2027-06-01"},
        {"养路费", {QStringLiteral("存盘成功!")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 年审到期时间 = NULL"));
        base::s_open req;
        req.s_event = QStringLiteral("ADD");
        bool ran = false;
        runForm<vehicles::w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"), req, [&](vehicles::w_car_cost_register_add& f) {
            ran = true;
            realinput::settle();
            auto& dw = *f.dw_master;
            auto* edit = f.uo_date->widget()->findChild<QDateTimeEdit*>();
            ASSERT_NE(edit, nullptr);
            pickFromList(dw, QStringLiteral("price_xm"), QString::fromUtf8(c.item));
            pickFromList(dw, QStringLiteral("charge_unit"), QStringLiteral("武汉运管处"));
            pickVehicle(f, QStringLiteral("鄂A10001"));
            ASSERT_NO_FATAL_FAILURE(typeOver(edit, QString()));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2027-06-01\t")));
            EXPECT_TRUE(awaitNoRefusal(dw));
            EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
            ASSERT_EQ(storedDate(f, QStringLiteral("next_pay")).left(10), QStringLiteral("2027-06-01"));
            const QString dueBefore = text(QStringLiteral("SELECT substr(年审到期时间, 1, 10) FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10001'"));

            ASSERT_NO_FATAL_FAILURE(typeOver(edit, QString()));
            ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            EXPECT_TRUE(awaitNoRefusal(dw));
            EXPECT_EQ(edit->text().trimmed(), QString());
            EXPECT_EQ(saidOnClick(f.cb_update->widget()), c.said);
            EXPECT_EQ(storedDate(f, QStringLiteral("next_pay")).left(10), QString::fromLatin1(c.stored));
            EXPECT_EQ(text(QStringLiteral("SELECT substr(年审到期时间, 1, 10) FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10001'")),
                      dueBefore);
            EXPECT_EQ(edit->text().trimmed(), QString()) << "the picker shows a date it does not hold";
            if (QString::fromLatin1(c.stored).isEmpty()) {
                EXPECT_EQ(saidOnEsc(), QStringList());
            } else {
                EXPECT_EQ(realinput::focused(), edit) << "the refusal does not leave the keys in 下次缴费";
                ASSERT_NO_FATAL_FAILURE(escThenNo(&f));
            }
        });
        EXPECT_TRUE(ran);
    }
}

} // namespace

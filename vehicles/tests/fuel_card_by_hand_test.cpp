// The fuel card register worked by hand from its list: 新增 clicked, the card
// number and category typed, the bound vehicle chosen in the picker, the
// balance typed after Tab, 保存, Esc; a second card typed and closed with
// Esc and 否; the stored card found in the list.
#include "by_hand.h"
#include "fuel_fixture.h"

#include "vehicles/fuel/fuel_lists.h"
#include "vehicles/fuel/w_car_fuel_card_add.h"
#include "vehicles/fuel/w_car_gas_register_add.h"

#include <QLineEdit>

namespace {

class FuelCardByHand : public ByHand<FuelTest> {
protected:
    // 新增 clicked on the card list: the form of a new card, its number
    // typed, worked by the clerk; the form is closed afterwards without saving.
    template <class Work> static void newCard(base::w_date_range_list& list, const QString& number, Work work)
    {
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            typeField(*f->dw_master, QStringLiteral("fuel_card"), number);
            work(*f, *f->dw_master);
            if (rt::IsValid(f) && f->isOpen()) {
                rt::testing::answerNextMessageBox(2);
                rt::Close(&w);
                realinput::settle();
            }
        });
        clickTool(*list.dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened);
    }

    // The card list opened over the days from yesterday to tomorrow.
    static base::w_date_range_list* openCards()
    {
        const QDate today = QDate::currentDate();
        return openList(QStringLiteral("w_car_fuel_card_list"), today.addDays(-1), today.addDays(1));
    }
};

TEST_F(FuelCardByHand, ANewCardIsTypedPickedSavedAndFoundInTheList)
{
    const QDate today = QDate::currentDate();
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    rt::testing::clearMessages();

    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K020"));
        typeField(dw, QStringLiteral("oil_lb"), QStringLiteral("中石化"));
        pickVehicle(*f, QStringLiteral("鄂A10002"), QStringLiteral("oil_car"));
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"),
                     QStringLiteral("Fuel_card = 'K020' AND oil_lb = '中石化' AND oil_car = '鄂A10002'")),
              1);
    // 购卡日期 shows a day, and the day is what is stored.
    EXPECT_EQ(text(QStringLiteral("SELECT sale_date FROM ba_car_fuel_card_info WHERE Fuel_card = 'K020'")).left(19),
              today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));

    // A second card typed and closed with Esc and 否: nothing is stored.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        typeField(*f->dw_master, QStringLiteral("fuel_card"), QStringLiteral("K021"));
        ASSERT_NO_FATAL_FAILURE(escThenNo(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"), QStringLiteral("Fuel_card = 'K021'")), 0);

    const QStringList shown = numbers(*list->dw_report, QStringLiteral("fuel_card"));
    EXPECT_EQ(shown, QStringList({QStringLiteral("K020")}));
    rt::Close(list);
    realinput::settle();
}

// A card started while the server time cannot be read shows no 购卡日期;
// saved once the server answers, it takes the day a card started then
// would have had, stores it and shows it in its picker.
TEST_F(FuelCardByHand, ACardStartedWithoutTheServerTakesItsDateAtTheSave)
{
    const QDate today = QDate::currentDate();
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_gone"));
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        EXPECT_FALSE(dw.GetItemDateTime(1, QStringLiteral("sale_date")).isValid());
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K030"));
        exec(QStringLiteral("ALTER TABLE sys_table_gone RENAME TO sys_table"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        const long row = dw.GetRow();
        ASSERT_GT(row, 0);
        EXPECT_EQ(dw.GetItemDateTime(row, QStringLiteral("sale_date")).date(), today);
        EXPECT_EQ(f->uo_date->of_getdatetime().date(), today);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(text(QStringLiteral("SELECT sale_date FROM ba_car_fuel_card_info WHERE Fuel_card = 'K030'")).left(10),
              today.toString(QStringLiteral("yyyy-MM-dd")));
    rt::Close(list);
    realinput::settle();
}

// 绑定车号 drops down the plates of the archive (the fuel-up finds a card by
// its vehicle's plate), not the drivers: the plate is picked with F4, the
// arrow keys and Return, and the card is stored with it.
TEST_F(FuelCardByHand, TheCardsVehicleIsPickedFromThePlatesOfTheArchive)
{
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    QStringList offered;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        auto& dw = *f->dw_master;
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K022"));
        rt::dw::DataStore* plates = nullptr;
        ASSERT_EQ(dw.GetChild(QStringLiteral("oil_car"), plates), 1);
        for (long r = 1; r <= plates->RowCount(); ++r)
            offered << plates->GetItemString(r, 1);
        pickFromList(dw, QStringLiteral("oil_car"), QStringLiteral("鄂F20003"));
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    EXPECT_EQ(offered, QStringList({QStringLiteral("鄂A10001"), QStringLiteral("鄂A10002"), QStringLiteral("鄂F20003"),
                                    QStringLiteral("鄂F20004")}));
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"), QStringLiteral("Fuel_card = 'K022' AND oil_car = '鄂F20003'")), 1);
    rt::Close(list);
    realinput::settle();
}

// A fuel-up paid by card that takes the card below zero asks first, naming
// the balance that would remain: 否 stores nothing and keeps the slip as
// typed; 是 stores it and the card shows the overdraft.
TEST_F(FuelCardByHand, AFuelUpOverdrawingTheCardAsksFirst)
{
    exec(QStringLiteral("UPDATE ba_car_fuel_card_info SET price = 4250 WHERE Fuel_card = 'K001'"));
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        const QString code = dw.GetItemString(1, QStringLiteral("yw_code"));
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"));
        pickFromList(dw, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_code")), QStringLiteral("K001"));
        typeCell(dw, 1, QStringLiteral("price"), QStringLiteral("4500"));
        ASSERT_EQ(dw.GetItemDecimal(1, QStringLiteral("price")).toString(2), QStringLiteral("4500.00"));
        const QString question = QStringLiteral("加油卡 'K001' 的余额为 4250.00，本次加油 4500.00 后余额将为 -250.00。\n确定要保存吗?");
        rt::testing::answerNextMessageBox(2);
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({question}));
        EXPECT_EQ(slips(code), 0);
        EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("4250.00"));
        ASSERT_TRUE(rt::IsValid(&f) && f.isOpen());
        EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("price")).toString(2), QStringLiteral("4500.00"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_station")), QStringLiteral("中石化东湖站"));
        rt::testing::answerNextMessageBox(1);
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({question, QStringLiteral("存盘成功!")}));
        EXPECT_EQ(slips(code), 1);
        EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("-250.00"));
        EXPECT_TRUE(saidOnEsc().empty());
    });
    // A fuel-up the card covers is saved without a question.
    fuelUp(QStringLiteral("鄂A10002"), [&](vehicles::w_car_gas_register_add& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"));
        pickFromList(dw, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        typeCell(dw, 1, QStringLiteral("price"), QStringLiteral("500"));
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(balance(QStringLiteral("K002")), QStringLiteral("0.00"));
        EXPECT_TRUE(saidOnEsc().empty());
    });
}

// 新增 after 保存 on the board's fuel-up and on the fuel-card form starts the
// next record with a number of its own: the card fuel-up just stored is
// never saved over.
TEST_F(FuelCardByHand, NewAfterASaveStartsTheNextFuelUpAndTheNextCard)
{
    QString first, second;
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"));
        pickFromList(dw, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        typeCell(dw, 1, QStringLiteral("price"), QStringLiteral("300"));
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        first = dw.GetItemString(dw.GetRow(), QStringLiteral("yw_code"));
        EXPECT_EQ(saidOnClick(f.cb_new->widget()), QStringList()) << "新增 after a save asked";
        ASSERT_GE(dw.GetRow(), 1);
        const long row = dw.GetRow();
        EXPECT_TRUE(rt::dw::isNewRow(dw, row)) << "新增 left the stored slip on the form";
        EXPECT_EQ(dw.GetItemString(row, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        second = dw.GetItemString(row, QStringLiteral("yw_code"));
        EXPECT_FALSE(second.isEmpty());
        EXPECT_NE(second, first);
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"), row);
        typeCell(dw, row, QStringLiteral("price"), QStringLiteral("120"));
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_TRUE(saidOnEsc().empty());
    });
    EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"), QStringLiteral("cp = '鄂A10001'")), 2);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"),
                     QStringLiteral("yw_code = :c AND settlekind = '油卡加油' AND price = 300"), {first}),
              1);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"), QStringLiteral("yw_code = :c AND price = 120"), {second}), 1);

    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K030"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(saidOnClick(f->cb_new->widget()), QStringList());
        EXPECT_TRUE(rt::dw::isNewRow(dw, 1));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("fuel_card")), QString());
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K031"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_TRUE(saidOnEsc().empty());
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"), QStringLiteral("Fuel_card IN ('K030', 'K031')")), 2);
    rt::Close(list);
    realinput::settle();
}

} // namespace

namespace {

// A refused 预警金额 left with Tab and typed on at once: the keys reach the
// next field, the refusal comes once when they stop, and the cursor is back
// in 预警金额 with 0.05 as typed; the next field keeps what was typed there.
TEST_F(FuelCardByHand, KeysTypedOnAfterARefusedAmountAreKept)
{
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K032"));
        const QString held = dw.GetItemString(1, QStringLiteral("yjprice"));
        clickCell(dw, 1, QStringLiteral("yjprice"));
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("0.05")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        const QString next = dw.GetColumnName();
        ASSERT_NE(next, QStringLiteral("yjprice"));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("1200")));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
        for (int i = 0; i < 300 && rt::testing::shownMessages().empty(); ++i)
            QTest::qWait(10);
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“预警金额”输入的值“0.05”不符合要求")}));
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("yjprice"));
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("0.05"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yjprice")), held);
        EXPECT_EQ(dw.GetItemString(1, next), QStringLiteral("1200"));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&w);
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    rt::Close(list);
    realinput::settle();
}

// 预警金额 and 期初金额 show two places over columns that keep none: a typed
// amount with places the column would drop is refused with the field's
// message and the field keeps what it held, a whole amount is taken (its
// .00 included) and stored as typed.
TEST_F(FuelCardByHand, AnAmountWithPlacesItsColumnDropsIsRefused)
{
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_fuel_card_add*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        auto& dw = *f->dw_master;
        typeField(dw, QStringLiteral("fuel_card"), QStringLiteral("K030"));
        struct Case {
            const char* column;
            const char* caption;
            const char* typed;
            bool refused;
            const char* held;   // the value the field holds afterwards
        };
        // A refused amount stays in the field to mend; the next one is typed over it.
        const Case cases[] = {
            {"yjprice", "预警金额", "0.05", true, ""},
            {"yjprice", "预警金额", "999999.99", true, ""},
            {"yjprice", "预警金额", "0.5", true, ""},
            {"yjprice", "预警金额", "500.00", false, "500"},
            {"qcprice", "期初金额", "1200.40", true, ""},
            {"qcprice", "期初金额", "1,200", false, "1200"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.typed);
            const QString column = QString::fromLatin1(c.column);
            rt::testing::clearMessages();
            typeCell(dw, 1, column, QString::fromLatin1(c.typed));
            if (c.refused) {
                // Told once the keys stop, as the clerk waits.
                for (int i = 0; i < 300 && rt::testing::shownMessages().empty(); ++i)
                    QTest::qWait(10);
                realinput::settle();
                EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“%1”输入的值“%2”不符合要求")
                                                           .arg(QString::fromUtf8(c.caption), QString::fromLatin1(c.typed))}));
                EXPECT_EQ(dw.GetColumnName(), column);
            } else {
                EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
            }
            EXPECT_EQ(dw.GetItemString(1, column), QString::fromLatin1(c.held));
        }
        ASSERT_EQ(dw.AcceptText(), 1);
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"), QStringLiteral("Fuel_card = 'K030' AND yjprice = 500 AND qcprice = 1200")),
              1);
    rt::Close(list);
    realinput::settle();
}

// 预警金额 and 期初金额 refused one after the other as the clerk types on
// (12.34, Tab, 56.78, Tab, 当前余额 typed at once): once the keys stop both
// are told, in turn; the cursor is back in 预警金额 with 12.34, and once that
// is mended Tab finds 56.78 in 期初金额 to mend. The card stores what was
// mended.
TEST_F(FuelCardByHand, TwoAmountsRefusedInARowAreEachToldAndKeptToMend)
{
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    newCard(*list, QStringLiteral("K034"), [&](vehicles::w_car_fuel_card_add& f, rt::dw::DataWindow& dw) {
        clickCell(dw, 1, QStringLiteral("yjprice"));
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("12.34")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("56.78")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("300")));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("price"));
        ASSERT_FALSE(awaitMessages().isEmpty());
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“预警金额”输入的值“12.34”不符合要求"),
                                               QStringLiteral("“期初金额”输入的值“56.78”不符合要求")}));
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("yjprice"));
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(dw.GetText(), QStringLiteral("12.34"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yjprice")), QString());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("qcprice")), QString());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("price")), QStringLiteral("300"));
        // Mended, Tab goes on to the second refused amount, as it was typed.
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("12")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("qcprice"));
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(dw.GetText(), QStringLiteral("56.78"));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("56")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(messageTexts().size(), 2) << messageTexts().join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(&f));
    });
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"),
                     QStringLiteral("Fuel_card = 'K034' AND yjprice = 12 AND qcprice = 56 AND price = 300")),
              1);
    rt::Close(list);
    realinput::settle();
}

// 保存, 打印 or Esc pressed while the refusal of 预警金额 still waits for the
// keys to stop: the refusal is told at once, the cursor goes back to
// 预警金额 with what was typed, and nothing is saved, printed or closed.
TEST_F(FuelCardByHand, SavePrintOrCloseWhileARefusalWaitsTellsItFirst)
{
    auto* list = openCards();
    ASSERT_NE(list, nullptr);
    enum class Press { Save, Print, Close };
    for (const Press press : {Press::Save, Press::Print, Press::Close}) {
        SCOPED_TRACE(press == Press::Save ? "保存" : press == Press::Print ? "打印" : "Esc");
        newCard(*list, QStringLiteral("K035"), [&](vehicles::w_car_fuel_card_add& f, rt::dw::DataWindow& dw) {
            clickCell(dw, 1, QStringLiteral("yjprice"));
            rt::testing::clearMessages();
            ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("12.34")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
            w_printview_probe::opened = false;
            switch (press) {
            case Press::Save: realinput::click(f.cb_update->widget()); break;
            case Press::Print: realinput::click(f.cb_2->widget()); break;
            case Press::Close: ASSERT_TRUE(realinput::key(Qt::Key_Escape)); break;
            }
            ASSERT_FALSE(messageTexts().isEmpty()) << "not told at the press";
            EXPECT_EQ(messageTexts().first(), QStringLiteral("“预警金额”输入的值“12.34”不符合要求"));
            EXPECT_FALSE(messageTexts().contains(QStringLiteral("存盘成功!")));
            EXPECT_FALSE(w_printview_probe::opened) << "printed while the refusal waited";
            ASSERT_TRUE(rt::IsValid(&f) && f.isOpen()) << "closed while the refusal waited";
            realinput::settle();
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("yjprice"));
            EXPECT_EQ(realinput::focused(), dw.editor());
            EXPECT_EQ(dw.GetText(), QStringLiteral("12.34"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yjprice")), QString());
            // Told at the press: nothing more comes once the keys stop.
            const qsizetype said = messageTexts().size();
            EXPECT_TRUE(awaitNoRefusal(dw));
            EXPECT_EQ(messageTexts().size(), said) << messageTexts().join('|').toStdString();
        });
    }
    EXPECT_EQ(stored(QStringLiteral("ba_car_fuel_card_info"), QStringLiteral("Fuel_card = 'K035'")), 0);
    rt::Close(list);
    realinput::settle();
}

// 单价 typed by hand through its mask "###,###.00": a figure the mask has no
// room for is refused in the field's words, and 金额 is not worked out from
// it, neither as it is typed nor after; 保存 tells the refusal once more and
// stores no slip. A time typed after 加油日期's day is refused too, the date and its
// time of day kept; with the time erased the day is taken.
TEST_F(FuelCardByHand, AUnitPriceOrDateTheMaskCannotHoldIsRefused)
{
    fuelUp(QStringLiteral("鄂A10002"), [&](vehicles::w_car_gas_register_add& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        const QString code = dw.GetItemString(1, QStringLiteral("yw_code"));
        const auto amount = [&dw] { return dw.GetItemDecimal(1, QStringLiteral("price")).toString(2); };
        pickFromList(dw, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"));
        typeField(dw, QStringLiteral("gas_volume"), QStringLiteral("40"));
        typeField(dw, QStringLiteral("beforeprice"), QStringLiteral("7.5"));
        ASSERT_EQ(amount(), QStringLiteral("300.00"));
        const QString price = dw.GetItemString(1, QStringLiteral("beforeprice"));
        for (const char* typed : {"1234567.89", "12.345", "1e5", "1.2.3", "abc"}) {
            SCOPED_TRACE(typed);
            const QString text = QString::fromLatin1(typed);
            const QString refusal = QStringLiteral("“单价”输入的值“%1”不符合要求").arg(text);
            rt::testing::clearMessages();
            clickCell(dw, 1, QStringLiteral("beforeprice"));
            ASSERT_NO_FATAL_FAILURE(typeOver(text));
            EXPECT_EQ(amount(), QStringLiteral("300.00"));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            expectRefused(dw, QStringLiteral("beforeprice"), QStringLiteral("单价"), text, price);
            EXPECT_EQ(amount(), QStringLiteral("300.00"));
            // The save tells the refusal once and goes no further.
            EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({refusal}));
            EXPECT_EQ(slips(code), 0);
        }
        // Mended, the price is taken and the amount follows it.
        clickCell(dw, 1, QStringLiteral("beforeprice"));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("8")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(amount(), QStringLiteral("320.00"));

        const QDateTime held = dw.GetItemDateTime(1, QStringLiteral("gas_date"));
        const QString day = dw.GetItemString(1, QStringLiteral("gas_date"));
        rt::testing::clearMessages();
        clickCell(dw, 1, QStringLiteral("gas_date"));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("2026-12-03 10:00")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        expectRefused(dw, QStringLiteral("gas_date"), QStringLiteral("加油日期"), QStringLiteral("2026-12-03 10:00"), day);
        eraseAndLeave(dw, 6);
        EXPECT_EQ(dw.GetItemDateTime(1, QStringLiteral("gas_date")), QDateTime(QDate(2026, 12, 3), held.time()));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

} // namespace

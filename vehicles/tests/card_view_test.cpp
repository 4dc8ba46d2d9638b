// The card view that the archive sheets open by name with "SHOWCARD": the
// fuel cards and road-toll cards, narrowed by a card number or a plate, and
// nothing the clerk does there changes a card.
#include "list_fixture.h"

#include "vehicles/archive/w_car_main_information.h"
#include "vehicles/archive/w_response_cardinfo.h"

#include <QLineEdit>
#include <QTest>

using vehicles::w_response_cardinfo;

namespace {

// Seeds two fuel cards and one road card, opens the card view through the archive sheet's
// ue_showcard event, and works it with mouse and keys inside a response-window handler. The
// handler only gathers lists and texts into the test's locals; most expectations run after the
// event has returned.
class CardView : public ListTest {
protected:
    // The tables must exist before the INSERTs that name them, so both schemas are applied first.
    // Y1002 is stored with a NULL plate and a price of 0 to cover a card that belongs to no
    // vehicle.
    void SetUp() override
    {
        ListTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 1, QStringLiteral(":/vehicles/schema/fuel_001.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("upkeep"), 1, QStringLiteral(":/vehicles/schema/upkeep_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerWindows();
        exec(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, oil_lb, sale_date, oil_car, price) VALUES "
                            "('Y1001', '中石化', '2024-01-05 00:00:00', '鄂A10001', 1250.5), "
                            "('Y1002', '中石油', '2024-02-01 00:00:00', NULL, 0)"));
        exec(QStringLiteral("INSERT INTO kivu_car_roadcard (code, card_type, buydate, cp, dq_price) VALUES "
                            "('L01', '鄂通卡', '2024-03-01 00:00:00', '鄂F20003', 300)"));
    }
    // Flattens each row to kind|code|cp|balance, counting rows from 1. A NULL plate leaves an
    // empty part, as in 加油卡|Y1002||0, and the balance is the plain value without its display
    // format.
    static QStringList rows(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("kind")) + QLatin1Char('|') +
                       dw.GetItemString(r, QStringLiteral("code")) + QLatin1Char('|') +
                       dw.GetItemString(r, QStringLiteral("cp")) + QLatin1Char('|') +
                       dw.GetItemString(r, QStringLiteral("balance"));
        return out;
    }
};

TEST_F(CardView, ShowsTheCardsAndNarrowsByCardOrPlate)
{
    auto* sheet = openWindow<vehicles::w_car_main_information>(QStringLiteral("w_car_main_information"));
    ASSERT_NE(sheet, nullptr);
    QStringList all, byPlate, byCard, none, shown;
    QString title, footerText;
    // Registered before the event is triggered, because the view is opened and closed within that
    // call. An ASSERT in here leaves only the lambda, so the expectations below still run and then
    // fail on the empty locals.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* v = qobject_cast<w_response_cardinfo*>(&w);
        ASSERT_NE(v, nullptr);
        title = v->title();
        all = rows(*v->dw_1);
        footerText = v->dw_1->store().Evaluate(v->dw_1->Describe(QStringLiteral("compute_count.expression")), 1).toString();
        // The painted items carry the formatted text, so the balance 1250.5 is read here as
        // 1,250.50.
        for (const auto& it : v->dw_1->view().items())
            if (it.object == QLatin1String("balance") && it.row == 1)
                shown << it.text;
        // CARDS_SHOTS=folder keeps a picture of the view.
        if (const QString folder = qEnvironmentVariable("CARDS_SHOTS"); !folder.isEmpty())
            v->widget()->window()->grab().save(folder + QStringLiteral("/card_view.png"));
        // Selecting everything first makes the new text replace the previous search; otherwise
        // 1002 would be added to F2.
        auto search = [&](const QString& text) {
            QLineEdit* e = v->sle_1->lineEdit();
            QTest::mouseClick(e, Qt::LeftButton);
            e->selectAll();
            typeInto(e, text);
            QTest::keyClick(e, Qt::Key_Return);   // 检索 is the default button
            flush();
            return rows(*v->dw_1);
        };
        // Both searches match inside the value: F2 occurs only in 鄂F20003, and 1002 in Y1002 but
        // not in Y1001. The leading quote of the third must be taken as plain text, giving no rows
        // and no message box.
        byPlate = search(QStringLiteral("F2"));
        byCard = search(QStringLiteral("1002"));
        none = search(QStringLiteral("'x"));
        // The grid takes no keys.
        v->dw_1->SetRow(1);
        EXPECT_NE(v->dw_1->SetText(QStringLiteral("999")), 1);
        QTest::mouseClick(v->cb_close->widget(), Qt::LeftButton);
        flush();
    });
    sheet->TriggerEvent(QStringLiteral("ue_showcard"));
    EXPECT_EQ(title, QStringLiteral("卡片信息"));
    EXPECT_EQ(all, (QStringList{QStringLiteral("加油卡|Y1001|鄂A10001|1250.5"), QStringLiteral("加油卡|Y1002||0"),
                                QStringLiteral("路卡|L01|鄂F20003|300")}));
    EXPECT_EQ(footerText, QStringLiteral("共3张卡"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("1,250.50")});
    EXPECT_EQ(byPlate, QStringList{QStringLiteral("路卡|L01|鄂F20003|300")});
    EXPECT_EQ(byCard, QStringList{QStringLiteral("加油卡|Y1002||0")});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE price = 1250.5")), 1);
}

} // namespace

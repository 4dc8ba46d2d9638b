// The pickers of the vehicle library worked by hand: the vehicle picker
// (车辆信息检索), the plan picker (调度计划选择) and the card view (卡片信息).
// Each chooses the row the clerk clicked with Return, with 确定 and with a
// double-click, and Esc closes it without a choice.
#include "by_hand.h"
#include "dispatch_fixture.h"

#include "vehicles/dispatch/w_car_plan_find.h"
#include "vehicles/archive/w_response_cardinfo.h"

#include "runtime/sql/schema.h"

#include <QPointer>
#include <QStyle>
#include <QStyleOption>

namespace {

class PickersByHand : public ByHand<DispatchTest> {
protected:
    void SetUp() override
    {
        ByHand<DispatchTest>::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 1, QStringLiteral(":/vehicles/schema/fuel_001.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("upkeep"), 1, QStringLiteral(":/vehicles/schema/upkeep_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        exec(QStringLiteral("INSERT INTO kivu_car_dispatch_main (yw_code, plan_ccdate, unit, cp, driver) VALUES "
                            "('DD240305001', '2024-03-05 08:00:00', '武汉运输公司', '鄂A10001', '李师傅'), "
                            "('DD240306002', '2024-03-06 08:00:00', '武汉运输公司', '鄂A10002', '王师傅')"));
        exec(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, oil_lb, oil_car, price) VALUES "
                            "('Y1001', '中石化', '鄂A10001', 100), ('Y1002', '中石油', '鄂A10002', 0)"));
    }
};

enum class Way { Return, Ok, DoubleClick, Esc };

struct Picker {
    const char* window;
    const char* parm;     // the text it is opened with
    const char* column;   // the column of the answer
};

// The list and the 确定 button of a picker.
std::pair<rt::dw::DataWindow*, rt::CommandButton*> partsOf(rt::Window& w)
{
    if (auto* q = qobject_cast<vehicles::w_car_data_query*>(&w))
        return {q->dw_1, q->cb_ok};
    if (auto* p = qobject_cast<vehicles::w_car_plan_find*>(&w))
        return {p->dw_1, p->cb_ok};
    if (auto* c = qobject_cast<vehicles::w_response_cardinfo*>(&w))
        return {c->dw_1, c->cb_ok};
    return {nullptr, nullptr};
}

TEST_F(PickersByHand, ReturnOkAndDoubleClickChooseTheRowEscChoosesNothing)
{
    const Picker pickers[] = {
        {"w_car_data_query", "", "车牌号码"},
        {"w_car_plan_find", "S", "yw_code"},
        {"w_response_cardinfo", "SHOWCARD", "code"},
    };
    for (const Picker& p : pickers) {
        for (const Way way : {Way::Return, Way::Ok, Way::DoubleClick, Way::Esc}) {
            SCOPED_TRACE(std::string(p.window) + " way " + std::to_string(int(way)));
            const QString column = QString::fromUtf8(p.column);
            QString second;
            bool closed = false;
            rt::testing::onNextResponseWindow([&](rt::Window& w) {
                realinput::settle();
                auto [dw, ok] = partsOf(w);
                ASSERT_TRUE(dw && ok);
                ASSERT_GE(dw->RowCount(), 2);
                second = dw->GetItemString(2, column);
                const QPointer<rt::Window> picker(&w);
                const QPoint at = dw->itemRect(2, column).center();
                realinput::click(dw->viewport(), at);
                ASSERT_EQ(dw->GetRow(), 2);
                switch (way) {
                case Way::Return:
                    ASSERT_TRUE(realinput::key(Qt::Key_Return));
                    break;
                case Way::Ok:
                    realinput::click(ok->widget());
                    break;
                case Way::DoubleClick:
                    realinput::doubleClick(dw->viewport(), at);
                    break;
                case Way::Esc:
                    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
                    break;
                }
                realinput::settle();
                closed = picker.isNull() || !picker->isOpen();
            });
            rt::message().StringParm = QStringLiteral("(none)");
            ASSERT_EQ(rt::OpenWithParm(QString::fromUtf8(p.window), rt::Parm(QString::fromUtf8(p.parm))), 1);
            EXPECT_TRUE(closed) << "the picker stayed open";
            EXPECT_EQ(rt::message().StringParm, way == Way::Esc ? QString() : second);
        }
    }
}

// The vehicle picker with the keys alone: it opens with the keys in the unit
// box, drawn with its focus frame; Tab goes on by the plate field and 检索
// to the list, where Down and Return choose a vehicle.
TEST_F(PickersByHand, TheVehiclePickerShowsWhereTheKeysAreAndChoosesByTheKeysAlone)
{
    QString second;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* q = qobject_cast<vehicles::w_car_data_query*>(&w);
        ASSERT_NE(q, nullptr);
        realinput::settle();
        QWidget* keys = realinput::focused();
        ASSERT_EQ(keys, q->ddlb_1->widget());
        QStyleOption drawn;
        drawn.initFrom(keys);
        EXPECT_TRUE(drawn.state & QStyle::State_HasFocus);
        EXPECT_TRUE(drawn.state & QStyle::State_KeyboardFocusChange) << "the unit box is drawn without its focus frame";
        ASSERT_GE(q->dw_1->RowCount(), 2);
        second = q->dw_1->GetItemString(2, QStringLiteral("车牌号码"));
        for (QWidget* next : {q->sle_1->widget(), q->cb_1->widget(), q->dw_1->widget()}) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            QWidget* at = realinput::focused();
            EXPECT_TRUE(at == next || next->isAncestorOf(at)) << (at ? at->metaObject()->className() : "nothing");
        }
        ASSERT_TRUE(realinput::key(Qt::Key_Down));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
    });
    rt::message().StringParm = QStringLiteral("(none)");
    ASSERT_EQ(rt::OpenWithParm(QStringLiteral("w_car_data_query"), rt::Parm(QString())), 1);
    EXPECT_EQ(rt::message().StringParm, second);
}

} // namespace

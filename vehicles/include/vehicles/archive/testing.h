#pragma once
// The vehicle picker as a clerk answers it, for the tests: the next picker
// that opens chooses a plate, by a double-click on its row or by the keys.
#include "vehicles/archive/w_car_data_query.h"

#include "realinput.h"
#include "runtime/ui/testing.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace vehicles::testing {

// The next picker chooses `plate` by a double-click on its row; `shown`
// says whether it came.
inline void chooseOnNextPicker(const QString& plate, bool& shown)
{
    shown = false;
    rt::testing::onNextResponseWindow([plate, &shown](rt::Window& w) {
        auto* q = dynamic_cast<w_car_data_query*>(&w);
        ASSERT_NE(q, nullptr);
        shown = true;
        realinput::settle();
        // The choice closes the picker, which may be gone afterwards.
        const QPointer<w_car_data_query> picker(q);
        for (long r = 1; r <= q->dw_1->RowCount(); ++r)
            if (q->dw_1->GetItemString(r, QStringLiteral("车牌号码")) == plate) {
                realinput::doubleClick(q->dw_1->viewport(), q->dw_1->itemRect(r, QStringLiteral("车牌号码")).center());
                break;
            }
        EXPECT_TRUE(picker.isNull() || !picker->isOpen())
            << "the double-click on " << plate.toStdString() << " chose nothing";
    });
}

// The next picker chooses `plate` by the keys: Tab into its list, Down to
// the plate's row, Return.
inline void chooseOnNextPickerByKeys(const QString& plate, bool& shown)
{
    shown = false;
    rt::testing::onNextResponseWindow([plate, &shown](rt::Window& w) {
        auto* q = dynamic_cast<w_car_data_query*>(&w);
        ASSERT_NE(q, nullptr);
        shown = true;
        realinput::settle();
        for (int i = 0; i < 3; ++i)
            realinput::key(Qt::Key_Tab);
        realinput::settle();
        for (int i = 0; i < 10 && q->dw_1->GetItemString(q->dw_1->GetRow(), QStringLiteral("车牌号码")) != plate; ++i) {
            realinput::key(Qt::Key_Down);
            realinput::settle();
        }
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
    });
}

} // namespace vehicles::testing
